#pragma once

#include "thermavist/core/tempconverter.h"

namespace tv::analysis {

// What rendering, ranges and isotherms need from a frame's conversion. The
// document's TempConverter answers through ConverterScale; tests use simple
// linear scales.
class TemperatureScale {
public:
    static constexpr double kNoAD = core::TempConverter::kNoAD;

    virtual ~TemperatureScale() = default;
    // °C to AD for an upper or a lower bound; emissivity in percent, 0 for the
    // frame's own. kNoAD when no AD fits.
    virtual double toAD(double celsius, core::InverseDirection direction, double emissivityPercent) const = 0;
    // Temperature × 10 (°C, truncated) of an AD value at the frame's emissivity.
    virtual int temp10(int ad) = 0;
    // First and last calibration curve entries in °C.
    virtual double curveMin() const = 0;
    virtual double curveMax() const = 0;
};

// The document's converter seen as a TemperatureScale.
class ConverterScale final : public TemperatureScale {
public:
    explicit ConverterScale(core::TempConverter &converter) : m_converter(converter) {}

    double toAD(double celsius, core::InverseDirection direction, double emissivityPercent) const override
    {
        return m_converter.ToAD(celsius, direction, emissivityPercent);
    }
    int temp10(int ad) override { return m_converter.CachedTemp10(ad, m_converter.currentEmissivity()); }
    double curveMin() const override { return m_converter.CurveMin(); }
    double curveMax() const override { return m_converter.CurveMax(); }

private:
    core::TempConverter &m_converter;
};

} // namespace tv::analysis
