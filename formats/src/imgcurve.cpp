// Model identification and curve-file choice of IMG files.
#include "thermavist/core/curvefile.h"
#include "thermavist/formats/imgreader.h"

namespace tv::formats {

using core::ModelType;

// Classifies the eight-byte model code at the start of an IMG header. The branches are tested in
// order, so a code matching several of them takes the first; e.g. '2','0','2',0 with byte 5 'N'
// gives QB202N. A code matching none keeps the QB202 type and is named as unknown by the switch
// below.
ImgModel identifyImgModel(std::span<const std::uint8_t, 8> c)
{
    ImgModel m;
    const auto is = [&](std::size_t i, int value) { return c[i] == value; };
    const bool family202 = is(0, '2') && is(1, '0') && is(2, '2');
    bool known = true;
    if (is(1, '2') && is(3, '0') && is(5, '2')) {
        m.type = is(7, 'N') ? ModelType::QB202N : ModelType::QB202;
    } else if (family202 && is(3, 0)) {
        m.type = is(5, 'N') ? ModelType::QB202N : ModelType::QB202;
    } else if (is(1, '2') && is(3, '0') && is(5, '1')) {
        m.type = ModelType::QB201;
    } else if (family202 && is(3, '+')) {
        m.type = ModelType::QB202Plus;
        m.hasVisible = true;
        m.plusDistanceRule = is(7, 'D');
    } else if (family202 && is(3, '-')) {
        m.type = ModelType::QB202Plus;
    } else if (is(0, '2') && is(1, '0') && is(2, '1')) {
        m.type = ModelType::QB201;
    } else {
        m.type = ModelType::QB202;
        known = false;
    }
    // An unknown code switches on R2R5, which no case lists, so it reaches the default name while
    // m.type stays QB202.
    switch (known ? m.type : ModelType::R2R5) {
    case ModelType::QB201: m.name = "QB201"; break;
    case ModelType::QB202N: m.name = "QB202-N"; break;
    case ModelType::QB202Plus: m.name = "QB202 Plus"; break;
    case ModelType::QB202: m.name = "QB202"; break;
    default: m.name = "UNKNOW DEVICE"; break;
    }
    // This flag and the three after it are read whatever branch was taken above.
    m.sVariant = is(4, 'S');
    // Byte 7 'd' gives lens 1, byte 7 0x96 gives lens 2, anything else gives 0.
    m.lensCode = is(7, 'd') ? 1 : (is(7, 0x96) ? 2 : 0);
    // Always true for QB202N; for QB202 Plus only when byte 5 is 'N'.
    m.tenRowsLess = m.type == ModelType::QB202N || (m.type == ModelType::QB202Plus && is(5, 'N'));
    m.unshifted = is(5, 'P') && is(6, '-');
    return m;
}

namespace {

ImgCurveChoice file(std::string path, bool telephoto = false)
{
    return {ImgCurveChoice::Kind::File, std::move(path), telephoto};
}

ImgCurveChoice none()
{
    return {ImgCurveChoice::Kind::None, {}, false};
}

// The QB202 S table; also used with lens 0 by QB202 (revision > 2) and QB202 Plus.
ImgCurveChoice qb202Table(const std::string &folder, int t, int u, int l)
{
    // Lens codes 1 and 2 both pick the 100 mm files, which also set the telephoto flag that
    // parseImg uses to skip the extra stored rows.
    const bool tele = l == 1 || l == 2;
    if (t == 0 && u == 0)
        return file(folder + "202_D1(-20 to 125).dat");
    if (t == 1 && u == 0)
        return file(folder + "202_D2(0 to 500).dat");
    if (t == 2 && (u == 0 || u == 1)) {
        if (tele)
            return file(folder + "202_D3_100mm.dat", true);
        return file(folder + (u == 1 ? "202_D3_long(0 to 155).dat" : "202_D4_high(300 to 1500).dat"));
    }
    if (t == 3 && (u == 0 || u == 1)) {
        if (tele)
            return file(folder + "202_D4_100mm.dat", true);
        return file(folder + (u == 1 ? "202_D4_long(0 to 500).dat" : "202_D4_high(300 to 1500).dat"));
    }
    // Any other range and sub-range pair, e.g. t = 4, gets no curve file.
    return none();
}

} // namespace

// Picks a curve file from the model, header revision, range index t, sub-range u and lens code l.
// S variants of the 202 family come first and take the lens into account; QB202 above revision 2
// and QB202 Plus use the QB202 folder with the lens forced to 0, so they never get telephoto
// files. For example, QB202 at revision 3 with t = 1 and u = 0 gives QB202/202_D2(0 to 500).dat.
ImgCurveChoice chooseImgCurve(const ImgModel &model, int revision, int t, int u, int l)
{
    const ModelType type = model.type;
    const bool family202 =
        type == ModelType::QB202 || type == ModelType::QB202Plus || type == ModelType::QB202N;
    if (family202 && model.sVariant)
        return qb202Table("QB202S/", t, u, l);
    if ((type == ModelType::QB202 && revision > 2) || type == ModelType::QB202Plus)
        return qb202Table("QB202/", t, u, 0);
    if (type == ModelType::QB201 && model.sVariant) {
        if (l == 0 && t == 0)
            return file("QB201S/201_384_D1_350(-20 to 120).dat");
        if (l == 0 && t == 1)
            return file("QB201S/201_384_D2_350(0 to 400).dat");
        if (t == 2 && l == 1)
            return file("QB201S/201_D3_100mm.dat");
        if (t == 2 && l == 2)
            return file("QB201S/201_D3_150mm.dat");
        return none();
    }
    if (type == ModelType::QB201)
        return t == 0 && l == 0 ? file("QB201/irCur1.dat") : none();
    // Models and revisions not matched above get a default-constructed choice.
    return {};
}

// The range is used only by the Default kind; None yields an empty path, which parseImgFile treats
// as no curve.
QString imgCurvePath(const ImgCurveChoice &choice, const QString &programFolder, int range)
{
    switch (choice.kind) {
    case ImgCurveChoice::Kind::None: return {};
    case ImgCurveChoice::Kind::File: return programFolder + QString::fromStdString(choice.relativePath);
    case ImgCurveChoice::Kind::Default: return core::defaultCurvePath(programFolder, range, false);
    }
    return {};
}

} // namespace tv::formats
