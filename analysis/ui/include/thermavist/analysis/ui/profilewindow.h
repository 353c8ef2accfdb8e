#pragma once

// "Show Profile...": the temperature along every line object of one image.

#include "thermavist/analysis/profile.h"
#include "thermavist/analysis/ui/graphwindow.h"

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis::ui {

class ProfileWindow : public GraphWindow {
    Q_OBJECT

public:
    ProfileWindow(core::COrvexMfDoc &document, const QString &title, QWidget *parent = nullptr);

    // A line changed, was created or deleted: the range and curves again.
    void refresh();
    QImage pictureAt(QSize size) const override;
    void editSettings() override;
    const ProfileData &data() const { return m_data; }
    const ProfileStyle &style() const { return m_style; }
    void setStyle(const ProfileStyle &style);
    QSize sizeHint() const override { return {400, 250}; }

private:
    core::COrvexMfDoc &m_document;
    ProfileData m_data;
    ProfileStyle m_style;
};

} // namespace tv::analysis::ui
