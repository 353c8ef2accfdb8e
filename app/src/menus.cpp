/*
 * Builds the menu bars and popup menus as plain MenuItem trees from one master layout. Each Node
 * carries a bit set naming the menus it belongs to. menuBarLayout turns a menu id into one bit
 * with menuBit, and select then copies out just the nodes carrying that bit, recursing into
 * sub-menus. A command can appear twice with disjoint bit sets to get different text in different
 * menus. commandsOf and findItem walk a finished layout to list its command ids or find an item by
 * id.
 */
#include "thermavist/app/menus.h"

#include "thermavist/app/commands.h"

#include <QtGlobal>

namespace tv::app {

namespace {

// The menus an item appears in, as bits.
enum : unsigned {
    In128 = 1,
    In129 = 2,
    In169 = 4,
    In170 = 8,
    In206 = 16,
    In277 = 32,
    // InAll is the union of the six menu bits, so a node left at the default appears wherever its
    // parents appear.
    InAll = 63,
};

// An unknown menu id gives 0, which menuBarLayout turns into an empty layout.
unsigned menuBit(int menuId)
{
    switch (menuId) {
    case kMenuNoDocument: return In128;
    case kMenuImage: return In129;
    case kMenuWordReport: return In169;
    case kMenuInPlaceReport: return In170;
    case kMenuVideo: return In206;
    case kMenuSheetReport: return In277;
    default: return 0;
    }
}

// An item of the master layout, which lists every menu at once; an item
// belongs to the menus in `in` (and to those of its parents).
struct Node {
    MenuItem::Kind kind = MenuItem::Kind::Command;
    int id = 0;
    // A child is only visited when its sub-menu already passed the same bit test. Narrowing a
    // child's bits therefore restricts it further, but widening them has no effect.
    unsigned in = InAll;
    // Null on a command means select fills in the text registered for its id.
    const char *text = nullptr;
    QList<Node> items;
};

// Leaves text null by default so the command's own text is used; a non-null text overrides it in
// the menus of `in`.
Node c(int id, unsigned in = InAll, const char *text = nullptr)
{
    return {MenuItem::Kind::Command, id, in, text, {}};
}
Node sep(unsigned in = InAll)
{
    return {MenuItem::Kind::Separator, 0, in, nullptr, {}};
}
Node sub(const char *title, unsigned in, QList<Node> items)
{
    return {MenuItem::Kind::SubMenu, 0, in, title, std::move(items)};
}
// Consecutive command ids: range(Palette1, 9) gives Palette1 through Palette1 + 8.
QList<Node> range(int first, int count)
{
    QList<Node> items;
    for (int i = 0; i < count; ++i)
        items.append(c(first + i));
    return items;
}

// The recent-files placeholder near the end is built as its own kind of Node, and it is shown in
// every menu except In170.
QList<Node> fileMenu()
{
    using namespace cmd;
    // OpenImage, Save, and later Feedback and ImageMosaic, appear twice with disjoint bit sets.
    // Each menu therefore gets at most one copy, with the given text in the menus of the second.
    return {
        c(OpenImage, InAll & ~(In169 | In277)),
        c(OpenImage, In169 | In277, QT_TRANSLATE_NOOP("Commands", "&Open...\tCtrl+O")),
        c(Save, In129),
        c(Save, In169 | In170 | In277, QT_TRANSLATE_NOOP("Commands", "&Save\tCtrl+S")),
        c(SaveImageAs, In129),
        c(Close, In129 | In169 | In170 | In206 | In277),
        c(Print, In170),
        sep(),
        c(DeviceVideo, In128),
        c(OpenFilm, In128),
        sep(),
        sub(QT_TRANSLATE_NOOP("Menus", "&Word Report"), In128 | In129 | In169 | In277,
            {c(WordNew), c(WordOpen)}),
        c(ReportWizard, In129),
        sub(QT_TRANSLATE_NOOP("Menus", "E&xcel Report"), In128 | In129, {c(ExcelNew), c(ExcelOpen)}),
        c(FReport, In129),
        sep(),
        sub(QT_TRANSLATE_NOOP("Menus", "Export &Image Data"), In129,
            {c(ExportImageAd), c(ExportImageTemperature)}),
        sub(QT_TRANSLATE_NOOP("Menus", "Export &Analyser Data"), In129,
            {c(ExportObjectAd), c(ExportObjectTemperature)}),
        sep(),
        c(DeviceRSeries, In128 | In129 | In169 | In170 | In277),
        c(Device5100, In128 | In129 | In169 | In170 | In277),
        c(DeviceR8, In128 | In129),
        c(DeviceV9, In128 | In129),
        sep(),
        c(Setup, In128 | In129 | In206),
        sep(),
        {MenuItem::Kind::RecentFiles, RecentFile, In128 | In129 | In169 | In206 | In277, nullptr, {}},
        sep(),
        c(Exit),
    };
}

QList<Node> paletteMenu()
{
    return {sub(QT_TRANSLATE_NOOP("Menus", "&Palette"), InAll, range(cmd::Palette1, 9))};
}

QList<Node> zoomItems()
{
    // Zoom50 and the seven ids after it, then ZoomIn and ZoomOut after a separator.
    QList<Node> items = range(cmd::Zoom50, 8);
    items.append(sep());
    items.append(c(cmd::ZoomIn));
    items.append(c(cmd::ZoomOut));
    return items;
}

QList<Node> filterItems()
{
    // Covers FilterBlur through FilterBlur + 10. The next line adds FilterBlur + 12, so FilterBlur
    // + 11 never appears.
    QList<Node> items = range(cmd::FilterBlur, 11);
    items.append(c(cmd::FilterBlur + 12)); // one number of the run is not used
    return items;
}

QList<Node> imageMenu()
{
    using namespace cmd;
    // Palette and the InAll separators are the only parts of this menu not limited to In129, so
    // they are all the In206 bar keeps of it.
    QList<Node> items = paletteMenu();
    items += {
        sep(In129),
        sub(QT_TRANSLATE_NOOP("Menus", "&Rotate"), In129, {c(RotateCW), c(RotateCCW)}),
        sub(QT_TRANSLATE_NOOP("Menus", "&Mirror"), In129, {c(MirrorHorizontal), c(MirrorVertical)}),
        sep(),
        sub(QT_TRANSLATE_NOOP("Menus", "&Zoom"), In129, zoomItems()),
        c(ActualSize, In129),
        c(Rulers, In129),
        c(Hand, In129),
        sub(QT_TRANSLATE_NOOP("Menus", "C&ursor"), In129, {c(CursorSmall), c(CursorLarge)}),
        sep(),
        c(GaugeSetting, In129),
        c(GaugeAdvanceSetting, In129),
        c(ImageFusion, In129),
        sep(),
        c(Copy, In129),
        c(PlaySound, In129),
        c(ImageProperty, In129),
        sub(QT_TRANSLATE_NOOP("Menus", "&Filter"), In129, filterItems()),
    };
    return items;
}

QList<Node> objectTools()
{
    using namespace cmd;
    return {c(AddSpot),   c(AddLine),    c(AddPolygonLine), c(AddRectangle),
            c(AddCircle), c(AddPolygon), c(AddDeltaTwo),    c(Select)};
}

QList<Node> combineMenu()
{
    using namespace cmd;
    return {sub(QT_TRANSLATE_NOOP("Menus", "&Combine"), InAll,
                {c(Intersection), c(Subtract), c(Merge), c(NotOverlap), c(Decompose)})};
}

QList<Node> measureMenu()
{
    using namespace cmd;
    // ShowMinPos and ShowMinPosVideo take the same place in the image and video menus. The other
    // items follow the parent's In129 | In206.
    QList<Node> items = {
        c(Celsius),
        c(Fahrenheit),
        sep(),
        c(ShowMaxPos),
        c(ShowMinPos, In129),
        c(ShowMinPosVideo, In206),
        sep(),
        c(ShowProfile),
        c(Isotherm),
        c(ImageHistogram),
        c(OtherHistogram),
        c(ShowHistogram),
        sep(),
    };
    items += objectTools();
    items.append(sep());
    items += combineMenu();
    // In the In129 menu the list ends at DeleteAllObjects, since the last separator and
    // ShowTrackView are In206 only.
    items += {sep(), c(DeleteObject), c(DeleteAllObjects), sep(In206), c(ShowTrackView, In206)};
    return items;
}

QList<Node> toolsMenu()
{
    using namespace cmd;
    return {
        sub(QT_TRANSLATE_NOOP("Menus", "&Multi-Isotherm"), In129,
            {c(MultiIsothermSetting), c(MultiIsothermApply)}),
        c(IrvToAvi, In128),
        c(ImageChart, In128 | In129),
        sep(),
        c(Denoise, In129),
        c(DenoiseVideo, In206),
        c(DewPoint, In129 | In206),
        c(ImageMosaic, In129),
        c(ImageMosaic, In206, QT_TRANSLATE_NOOP("Commands", "Auto Focusing\tCTRL+F")),
        sep(In206),
        c(EnableAlarm, In206),
        c(AlarmSetting, In206),
        sub(QT_TRANSLATE_NOOP("Menus", "Auto &Capture"), In206, {c(AutoCapture), c(AutoCaptureSetting)}),
        c(RecordAnalysisData, In206),
        c(DeviceControl, In206),
    };
}

QList<Node> videoMenu()
{
    using namespace cmd;
    return {
        c(AutoAdjust),
        c(Capture),
        sep(),
        c(Play),
        c(Pause),
        c(Forward),
        c(Backward),
        c(Record),
        sep(),
        sub(QT_TRANSLATE_NOOP("Menus", "KL Radiometex 5100 Control"), InAll,
            {c(Control5100Calibrate), c(Control5100FilterUp), c(Control5100FilterDown)}),
        sub(QT_TRANSLATE_NOOP("Menus", "KL Radiometex 5200 Control"), InAll,
            {c(Control5200Calibrate), c(Control5200Filter1), c(Control5200Filter2)}),
        sub(QT_TRANSLATE_NOOP("Menus", "KL Radiometex 5300 Control"), InAll,
            {c(Control5300Dialog), c(Control5300Filter1), c(Control5300Filter2), c(Control5300Filter3)}),
        sub(QT_TRANSLATE_NOOP("Menus", "KL Radiometex 5400 Control"), InAll,
            {c(Control5400Dialog), c(Control5400Calibrate), c(Control5400Filter1), c(Control5400Filter2)}),
        sub(QT_TRANSLATE_NOOP("Menus", "KL Radiometex 5500 Control"), InAll,
            {c(Control5500Dialog), c(Control5500SetAdjustPoint), c(Control5500SaveAdjustPoint),
             c(Control5500SetBlackBody), c(Control5500SaveBlackBody), c(Control5500SetRemoveArea),
             c(Control5500SaveRemoveArea), c(Control5500UseBlackBody)}),
        sub(QT_TRANSLATE_NOOP("Menus", "R8 Control"), InAll, {c(ControlR8Calibrate)}),
        sub(QT_TRANSLATE_NOOP("Menus", "Radiometex V9 Control"), InAll, {c(ControlV9Calibrate)}),
    };
}

QList<Node> viewMenu()
{
    using namespace cmd;
    // The Language sub-menu holds 21 consecutive command ids starting at Language1.
    return {
        c(ShowVisualImage, In129),
        c(ShowVisualVideo, In206),
        c(FullScreen, In206),
        sep(In129 | In206),
        c(ToolBar),
        c(StatusBar),
        c(GaugeBar),
        c(PaletteBar),
        c(DataViewBar),
        c(InformationBar),
        c(HistoryPictureBar),
        sep(),
        sub(QT_TRANSLATE_NOOP("Menus", "&Language"), InAll, range(Language1, 21)),
    };
}

QList<Node> insertMenu()
{
    using namespace cmd;
    return {
        c(SelectImage),
        sep(),
        c(InsertThermalImage),
        c(InsertPhoto),
        c(InsertProfile),
        c(InsertVoiceComment),
        sub(QT_TRANSLATE_NOOP("Menus", "Insert Property"), InAll,
            {c(InsertPropertyTable), c(InsertEmissivity), c(InsertHumidity), c(InsertDistance),
             c(InsertAmbient), c(InsertMaxTemp), c(InsertMinTemp), c(InsertCreatedTime), c(InsertCreatedDate),
             c(InsertRemark), c(InsertFileName)}),
        sub(QT_TRANSLATE_NOOP("Menus", "Insert Histogram"), InAll,
            {c(InsertImageHistogram), c(InsertOtherHistogram)}),
        c(InsertAnalysisResult),
        c(InsertAnalysis),
    };
}

QList<Node> helpMenu()
{
    using namespace cmd;
    return {
        c(HelpTopics),
        c(WhatIsNew),
        c(TipOfTheDay),
        sep(),
        c(Feedback, InAll & ~(In129 | In206)),
        c(Feedback, In129 | In206, QT_TRANSLATE_NOOP("Commands", "Feedback...")),
        c(BugReport),
        sep(),
        c(About),
    };
}

const QList<Node> &masterMenuBar()
{
    // A function-local static, built on the first call and shared by every later call.
    static const QList<Node> bar = {
        sub(QT_TRANSLATE_NOOP("Menus", "&File"), InAll, fileMenu()),
        sub(QT_TRANSLATE_NOOP("Menus", "&Insert"), In170, insertMenu()),
        sub(QT_TRANSLATE_NOOP("Menus", "&Image"), In129 | In206, imageMenu()),
        sub(QT_TRANSLATE_NOOP("Menus", "&Measure"), In129 | In206, measureMenu()),
        sub(QT_TRANSLATE_NOOP("Menus", "&Video"), In206, videoMenu()),
        sub(QT_TRANSLATE_NOOP("Menus", "&Tools"), In128 | In129 | In206, toolsMenu()),
        sub(QT_TRANSLATE_NOOP("Menus", "&View"), InAll, viewMenu()),
        sub(QT_TRANSLATE_NOOP("Menus", "&Window"), InAll & ~In128, {c(cmd::Cascade), c(cmd::Tile)}),
        sub(QT_TRANSLATE_NOOP("Menus", "&Help"), InAll, helpMenu()),
    };
    return bar;
}

// The items of `nodes` that belong to `bit`: separators never lead, trail or
// double, and sub-menus that end up empty are left out.
QList<MenuItem> select(const QList<Node> &nodes, unsigned bit)
{
    QList<MenuItem> items;
    for (const Node &node : nodes) {
        // Skipping a sub-menu here also skips all of its children without looking at them.
        if (!(node.in & bit))
            continue;
        MenuItem item{node.kind, node.id, node.text, {}};
        if (node.kind == MenuItem::Kind::SubMenu) {
            item.items = select(node.items, bit);
            // A sub-menu whose children all fall away is dropped rather than shown empty.
            if (item.items.isEmpty())
                continue;
        } else if (node.kind == MenuItem::Kind::Separator) {
            // For In206 the image menu goes like this: Palette is kept, then the first InAll
            // separator is kept, then the second finds a separator already last and is skipped.
            // The trailing one is removed below, leaving only Palette.
            if (items.isEmpty() || items.last().kind == MenuItem::Kind::Separator)
                continue;
        } else if (node.kind == MenuItem::Kind::Command && !item.text) {
            // The item keeps the text pointer of the command registered under this id.
            item.text = findCommand(node.id)->text;
        }
        items.append(std::move(item));
    }
    // Needed because a separator is taken before it is known whether anything follows it.
    if (!items.isEmpty() && items.last().kind == MenuItem::Kind::Separator)
        items.removeLast();
    return items;
}

// The popup's two forms as one layout: In128 marks the object form and
// In129 the image form (the bits only tell the two apart here).
QList<Node> imageViewPopupNodes()
{
    using namespace cmd;
    return {
        c(ObjectProperty, In128),
        c(DeleteSelected, In128),
        c(ShowHistogram, In128),
        c(ImageProperty, In129),
        sep(In129),
        c(Select, In129),
        c(AddSpot, In129),
        c(AddLine, In129),
        c(AddRectangle, In129),
        c(AddCircle, In129),
        c(AddPolygon, In129),
        c(AddDeltaTwo, In129),
        sep(In129),
        c(DeleteAllObjects, In129),
        c(ActualSize, In129),
        c(GaugeSetting, In129),
        c(PlaySound, In129),
    };
}

} // namespace

QList<MenuItem> menuBarLayout(int menuId)
{
    const unsigned bit = menuBit(menuId);
    return bit ? select(masterMenuBar(), bit) : QList<MenuItem>{};
}

QList<MenuItem> popupLayout(int popupId)
{
    using namespace cmd;
    switch (popupId) {
    // With InAll both forms are merged: the object entries first, then ImageProperty and the image
    // entries.
    case kPopupImageView: return select(imageViewPopupNodes(), InAll);
    case kPopupHistogram:
    // The histogram and profile popups share one list.
    case kPopupProfile: return select({c(Copy), c(WindowSetting), c(WindowSaveAs), c(WindowClose)}, InAll);
    case kPopupVisible:
        return select({c(Copy), c(WindowSaveAs), c(ImageFusionVisible), c(WindowClose)}, InAll);
    case kPopupDataView: return select({c(ExportToClipboard)}, InAll);
    default: return {};
    }
}

QList<MenuItem> imageViewPopup(bool objectSelected)
{
    // A selected object shows only ObjectProperty, DeleteSelected and ShowHistogram; otherwise the
    // entries from ImageProperty on are shown.
    return select(imageViewPopupNodes(), objectSelected ? In128 : In129);
}

QList<int> commandsOf(const QList<MenuItem> &layout)
{
    // Ids come depth-first in menu order. The RecentFiles placeholder's id is included, since only
    // separators and sub-menus are passed over.
    QList<int> ids;
    for (const MenuItem &item : layout) {
        if (item.kind == MenuItem::Kind::SubMenu)
            ids += commandsOf(item.items);
        else if (item.kind != MenuItem::Kind::Separator)
            ids.append(item.id);
    }
    return ids;
}

const MenuItem *findItem(const QList<MenuItem> &layout, int id)
{
    // The returned pointer points into `layout`, so it is valid only while that list lives
    // unchanged. The first match in depth-first order wins.
    for (const MenuItem &item : layout) {
        if (item.kind == MenuItem::Kind::SubMenu) {
            if (const MenuItem *found = findItem(item.items, id))
                return found;
        } else if (item.kind != MenuItem::Kind::Separator && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace tv::app
