#pragma once

#include "thermavist/core/documentobject.h"
#include "thermavist/formats/objectrecord.h"

namespace tv::formats {

// An analysis object kept as its persistent record: it follows the frame's
// rotations and mirrors and writes itself back, but measures nothing. Used
// where no measuring objects are available (and as the default object
// factory of the file readers).
class RecordObject : public core::DocumentObject {
public:
    explicit RecordObject(ObjectRecord record) : m_record(std::move(record)) {}

    std::string name() const override;
    int typeCode() const override { return static_cast<int>(m_record.type); }
    void rotate(int degrees, int oldWidth, int oldHeight) override;
    void mirror(core::MirrorAxis axis, int width, int height) override;
    std::vector<std::uint8_t> record() const override { return encodeObjectRecord(m_record); }

    const ObjectRecord &objectRecord() const { return m_record; }

private:
    ObjectRecord m_record;
};

// Moves every point of a record as a quarter turn (90 clockwise or 270) or a
// mirror of the frame would, keeping boxes ordered (left <= right, top <= bottom).
void rotateRecord(ObjectRecord &record, int degrees, int oldWidth, int oldHeight);
void mirrorRecord(ObjectRecord &record, core::MirrorAxis axis, int width, int height);

} // namespace tv::formats
