#pragma once

#include <QPushButton>

#include <cstdint>
#include <vector>

class QMenu;

namespace tv::analysis::ui {

// A button showing a colour; its popup offers a grid of five columns of
// colours and "Other Colors..." for any other one.
class ColourButton : public QPushButton {
    Q_OBJECT

public:
    explicit ColourButton(QWidget *parent = nullptr);

    // 0xRRGGBB.
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t rgb);
    // The colours of the grid, row by row, five to a row.
    static const std::vector<std::uint32_t> &gridColours();

signals:
    void colourChanged(std::uint32_t rgb);

private:
    void chooseOther();
    void updateSwatch();

    std::uint32_t m_colour = 0x00FF00u;
    QMenu *m_popup = nullptr;
};

} // namespace tv::analysis::ui
