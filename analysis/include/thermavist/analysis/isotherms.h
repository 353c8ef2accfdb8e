#pragma once

#include "thermavist/analysis/isothermband.h"
#include "thermavist/core/units.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tv::core {
class Settings;
}

namespace tv::analysis {

// The logic of the "Isotherm Setting" window over a document's isotherm list.
// Sliders run 0…span (page 5); position p stands for hi10 - p, so the top is hot.
class IsothermWindowModel {
public:
    static constexpr int kPageSize = 5;

    // hi10, lo10: the document's upper and lower scale temperatures × 10.
    IsothermWindowModel(std::vector<IsothermBand> &bands, int hi10, int lo10);

    int span() const { return m_hi10 - m_lo10; }
    int hi10() const { return m_hi10; }
    int lo10() const { return m_lo10; }
    // The image's scale changed: the sliders stand for the new range; the
    // bands keep their temperatures.
    void setScale(int hi10, int lo10);
    // "Isotherm-%d" per band, from 0.
    QStringList listTexts() const;

    // Appends a black band in the middle of the scale, 5 % of it wide; selects nothing.
    void add();
    // Removes the selected band; false when none is selected.
    bool removeSelected();

    // Selects a band (-1 for none); false for an index outside the list.
    bool select(int index);
    int selected() const { return m_selected; }
    bool slidersEnabled() const { return m_selected >= 0; }
    int upperSlider() const { return m_upperPos; }
    int lowerSlider() const { return m_lowerPos; }

    // Moves a slider; the other one is pushed along when they would cross.
    // The selected band takes both temperatures from the sliders.
    void moveUpperSlider(int position);
    void moveLowerSlider(int position);
    // Sets the selected band's colour (COLORREF).
    bool setColour(std::uint32_t colour);

    // "%.1f°C-%.1f°C" (lower, upper) of the selected band; empty when none.
    QString rangeText(core::TempUnit unit, bool decimalComma) const;

private:
    int clampPosition(int p) const;
    void storeFromSliders();

    std::vector<IsothermBand> &m_bands;
    int m_hi10;
    int m_lo10;
    int m_selected = -1;
    int m_upperPos = 0;
    int m_lowerPos = 0;
};

// One line of the multi-isotherm window: "%.1f-%.1f" (lower, upper) and its colour.
struct MultiIsothermLine {
    QString text;
    std::uint32_t colour = 0;
};

// Splits "lower-upper" at the "-" after the first number, so that negative
// values survive ("-5.0--1.0" is -5 and -1); a comma counts as the point.
bool SplitBandText(const QString &text, double &lower, double &upper);

// The "Isotherm" section of the settings file as a band list (read on every
// image open into the multi-isotherm list).
std::vector<IsothermBand> LoadMultiIsotherms(const core::Settings &settings);

// The logic of the "Temperature Range Setting" window.
class MultiIsothermModel {
public:
    static constexpr int kMaxLines = 1000;

    MultiIsothermModel(const std::vector<IsothermBand> &documentList, bool decimalComma);

    const std::vector<MultiIsothermLine> &lines() const { return m_lines; }

    // "Build": lines from start to end every step, red. Nothing happens (false)
    // when start >= end, step <= 0, a field is not a number, or more than
    // kMaxLines lines would result.
    bool build(const QString &minText, const QString &maxText, const QString &stepText);
    bool build(double start, double end, double step);

    // "Save": writes every line to the settings and replaces the document's
    // list with the lines whose lower value lies below the upper one. The
    // caller then turns the multi-isotherm switch on and renders.
    void save(core::Settings &settings, std::vector<IsothermBand> &documentList) const;
    // "Delete": removes a line and saves; false for an index outside the list.
    bool remove(int index, core::Settings &settings, std::vector<IsothermBand> &documentList);

private:
    QString lineText(double lower, double upper) const;

    std::vector<MultiIsothermLine> m_lines;
    bool m_decimalComma = false;
};

} // namespace tv::analysis
