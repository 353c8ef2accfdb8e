#pragma once

#include "thermavist/core/tempconverter.h"

namespace tv::core {

// The standard formula with the pixel read as itself or as a 3×3 mean.
class StandardConverter final : public TempConverter {
public:
    explicit StandardConverter(bool averaging);
};

// QA104: the standard formula; in live-reference mode the curve index base is
// the first entry not below the live reference temperature, which lies at
// liveReferenceAD.
class QA104Converter final : public TempConverter {
public:
    QA104Converter();
    void Prepare(const FrameHeader &header) override;
};

// QB202 Plus: the 'D' distance rule and, with lens 1 in range 3, corrections
// taken off the curve index.
class QB202PlusConverter final : public TempConverter {
public:
    QB202PlusConverter();
    double ToTemp(int ad, double emissivityPercent) const override;

protected:
    double indexFactor(double e) const override;
};

// QB202 Plus with the 150 mm lens: logarithmic distance correction around 5 m.
class QB202PlusLens2Converter final : public TempConverter {
public:
    QB202PlusLens2Converter();
    double ToTemp(int ad, double emissivityPercent) const override;

protected:
    double indexFactor(double e) const override;
};

// R2–R5 frames of file versions 3 to 8 and the coefficient kind of major
// version 9. Curves are calibrated at 98 %; other emissivities are applied
// after the lookup by EmissivityCorrect.
class RSeriesConverter final : public TempConverter {
public:
    explicit RSeriesConverter(ConverterKind kind);
    double ToTemp(int ad, double emissivityPercent) const override;
    double TempAt(int x, int y, double emissivityPercent, bool correctEmissivity = true,
                  bool correctNeighbourhood = false) const override;
    double EmissivityCorrect(int temp10, double emissivityPercent) const override;
    // s is the apparent target area: the run of pixels above the threshold on
    // the row through (x, y) times the run on its column (both counting the pixel).
    double NeighbourhoodCorrect(int x, int y, double temperature) const override;

    // The apparent target size s used by NeighbourhoodCorrect for a threshold AD.
    int targetSize(int x, int y, double thresholdAD) const;
    bool hasEmissivityCorrection() const;
    bool hasNeighbourhoodCorrection() const;
};

// RV8: its own distance rule (device code 10), corrections in curve-index steps
// taken off the index, and the matching inverse.
class RV8Converter final : public TempConverter {
public:
    RV8Converter();
    void Prepare(const FrameHeader &header) override;
    double ToTemp(int ad, double emissivityPercent) const override;

protected:
    double indexFactor(double e) const override;
    InverseRule inverseRule() const override;
};

// R8, S3 and D9: several curves back to back, tableIndex picks one; distance
// fixed at 1.8 m; S3 and D9 add the distance polynomial.
class SubCurveConverter final : public TempConverter {
public:
    explicit SubCurveConverter(ConverterKind kind);
    void Prepare(const FrameHeader &header) override;
    double ToTemp(int ad, double emissivityPercent) const override;
    double CurveMax() const override;
    double CurveMin() const override;

    std::size_t subCurveLength() const { return m_subLength; }
    std::size_t subCurveBase() const { return m_subBase; }

protected:
    double indexFactor(double e) const override;
    InverseRule inverseRule() const override;

private:
    double distancePolynomial(double t10) const;

    std::size_t m_subLength = 12288;
    std::size_t m_subBase = 0;
};

// QA102: index without offset, corrections in whole index steps and °C.
class QA102Converter final : public TempConverter {
public:
    QA102Converter();
    double ToTemp(int ad, double emissivityPercent) const override;

protected:
    InverseRule inverseRule() const override;
};

} // namespace tv::core
