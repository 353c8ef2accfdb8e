/*
 * Checks the static command and menu tables against each other and against expected layouts. It
 * covers which commands each menu bar holds, texts that differ per menu, and the View menu's order
 * and separator rules. It also checks that every command shown in a menu, popup or toolbar has an
 * entry in the command table, and the reverse. Further tests cover splitting menu texts into label
 * and shortcut, and how CommandRouter walks its chain of handler sets. Parsing of document
 * template strings and open-dialog filters, and the consistency of the numbered string table, are
 * covered as well.
 */
#include "thermavist/app/commandrouter.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/documenttemplates.h"
#include "thermavist/app/languages.h"
#include "thermavist/app/menus.h"
#include "thermavist/core/stringtable.h"

#include <QSet>

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tv::app;

namespace {

// Every menu bar the tests iterate over; commands expected everywhere use the set built from this
// array.
const int kMenus[] = {kMenuNoDocument,    kMenuImage, kMenuWordReport,
                      kMenuInPlaceReport, kMenuVideo, kMenuSheetReport};

// Text of the item with the given command id in a menu bar layout, or an empty string when
// findItem finds nothing, so a missing item fails the comparison instead of dereferencing null.
QString textIn(int menu, int id)
{
    const QList<MenuItem> layout = menuBarLayout(menu);
    const MenuItem *item = findItem(layout, id);
    return item ? QString::fromUtf8(item->text) : QString();
}

} // namespace

// The File menu's commands and the menus that hold them, as the table of
// commands lists them.
TEST(Menus, FileCommandsAreInExactlyTheirMenus)
{
    // One command and the exact set of menu bars that must hold it; membership is checked both
    // ways, so a command turning up in an extra menu fails as well.
    struct Row {
        int id;
        QSet<int> menus;
    };
    const QSet<int> all(std::begin(kMenus), std::end(kMenus));
    const Row rows[] = {
        {cmd::OpenImage, all},
        {cmd::Save, {129, 169, 170, 277}},
        {cmd::SaveImageAs, {129}},
        {cmd::Close, {129, 169, 170, 206, 277}},
        {cmd::Print, {170}},
        {cmd::DeviceVideo, {128}},
        {cmd::OpenFilm, {128}},
        {cmd::Setup, {128, 129, 206}},
        {cmd::WordNew, {128, 129, 169, 277}},
        {cmd::WordOpen, {128, 129, 169, 277}},
        {cmd::ReportWizard, {129}},
        {cmd::ExcelNew, {128, 129}},
        {cmd::ExcelOpen, {128, 129}},
        {cmd::FReport, {129}},
        {cmd::ExportImageAd, {129}},
        {cmd::ExportImageTemperature, {129}},
        {cmd::ExportObjectAd, {129}},
        {cmd::ExportObjectTemperature, {129}},
        {cmd::DeviceRSeries, {128, 129, 169, 170, 277}},
        {cmd::Device5100, {128, 129, 169, 170, 277}},
        {cmd::DeviceR8, {128, 129}},
        {cmd::DeviceV9, {128, 129}},
        {cmd::RecentFile, {128, 129, 169, 206, 277}},
        {cmd::Exit, all},
        {cmd::IrvToAvi, {128}},
        {cmd::ImageChart, {128, 129}},
        {cmd::DewPoint, {129, 206}},
        {cmd::Denoise, {129}},
        {cmd::DenoiseVideo, {206}},
        {cmd::ShowMinPos, {129}},
        {cmd::ShowMinPosVideo, {206}},
        {cmd::EnableAlarm, {206}},
        {cmd::ShowVisualImage, {129}},
        {cmd::ShowVisualVideo, {206}},
        {cmd::MultiIsothermSetting, {129}},
    };
    // The top level of a bar holds popups such as "&View", as the lookup in the next test shows,
    // so findItem must search nested items to find these commands.
    for (const Row &row : rows)
        for (int menu : kMenus)
            EXPECT_EQ(findItem(menuBarLayout(menu), row.id) != nullptr, row.menus.contains(menu))
                << "command " << row.id << " in menu " << menu;
}

TEST(Menus, TextsThatDependOnTheMenu)
{
    // The same command id carries different texts depending on which menu bar shows it.
    EXPECT_EQ(textIn(129, cmd::OpenImage), "&Open Image...\tCtrl+O");
    EXPECT_EQ(textIn(169, cmd::OpenImage), "&Open...\tCtrl+O");
    EXPECT_EQ(textIn(277, cmd::OpenImage), "&Open...\tCtrl+O");
    EXPECT_EQ(textIn(129, cmd::Save), "&Save Image\tCtrl+S");
    EXPECT_EQ(textIn(170, cmd::Save), "&Save\tCtrl+S");
    EXPECT_EQ(textIn(128, cmd::Feedback), "Feedback");
    EXPECT_EQ(textIn(129, cmd::Feedback), "Feedback...");
    EXPECT_EQ(textIn(206, cmd::Feedback), "Feedback...");
    EXPECT_EQ(textIn(129, cmd::ImageMosaic), "Image Mosaic");
    // Here the id carries an unrelated label with its own shortcut, so texts are looked up per
    // menu, not per command.
    EXPECT_EQ(textIn(206, cmd::ImageMosaic), "Auto Focusing\tCTRL+F");
}

TEST(Menus, OrderAndSeparatorsOfTheViewMenu)
{
    const QList<MenuItem> bar = menuBarLayout(kMenuImage);
    const auto view = std::find_if(bar.begin(), bar.end(),
                                   [](const MenuItem &m) { return QString::fromUtf8(m.text) == "&View"; });
    ASSERT_NE(view, bar.end());
    // commandsOf flattens the popup into command ids; the expected list holds no separators, so
    // only command order is compared here.
    QList<int> ids = commandsOf(view->items);
    QList<int> expected = {cmd::ShowVisualImage, cmd::ToolBar,          cmd::StatusBar,
                           cmd::GaugeBar,        cmd::PaletteBar,       cmd::DataViewBar,
                           cmd::InformationBar,  cmd::HistoryPictureBar};
    // The View menu ends with kLanguageMenuSize consecutive ids starting at Language1, e.g.
    // Language1, Language1 + 1, and so on.
    for (int i = 0; i < kLanguageMenuSize; ++i)
        expected.append(cmd::Language1 + i);
    EXPECT_EQ(ids, expected);
    // Separators never lead, trail or come twice, in any menu.
    std::function<void(const QList<MenuItem> &)> check = [&](const QList<MenuItem> &items) {
        ASSERT_FALSE(items.isEmpty());
        EXPECT_NE(items.first().kind, MenuItem::Kind::Separator);
        EXPECT_NE(items.last().kind, MenuItem::Kind::Separator);
        for (qsizetype i = 1; i < items.size(); ++i)
            EXPECT_FALSE(items[i].kind == MenuItem::Kind::Separator &&
                         items[i - 1].kind == MenuItem::Kind::Separator);
        for (const MenuItem &item : items)
            if (item.kind == MenuItem::Kind::SubMenu)
                check(item.items);
    };
    for (int menu : kMenus)
        check(menuBarLayout(menu));
}

TEST(Menus, EveryCommandOfTheTableIsInSomeMenuAndEveryMenuItemInTheTable)
{
    QSet<int> shown;
    for (int menu : kMenus)
        for (int id : commandsOf(menuBarLayout(menu)))
            shown.insert(id);
    for (int popup : {kPopupImageView, kPopupHistogram, kPopupProfile, kPopupVisible, kPopupDataView})
        for (int id : commandsOf(popupLayout(popup)))
            shown.insert(id);
    // Toolbar-only commands must not also appear in any menu or popup; adding them afterwards
    // makes the set cover every place a command can be shown.
    for (int id : toolbarOnlyCommands()) {
        EXPECT_FALSE(shown.contains(id)) << id;
        shown.insert(id);
    }
    QSet<int> table;
    for (const CommandInfo &info : commandTable())
        table.insert(info.id);
    // Set equality means no table entry is unreachable from the UI and no shown item lacks a table
    // entry.
    EXPECT_EQ(shown, table);
    for (int id : shown)
        EXPECT_NE(findCommand(id), nullptr) << id;
}

TEST(Menus, PopupsOfTheSmallWindows)
{
    EXPECT_EQ(commandsOf(popupLayout(kPopupHistogram)),
              (QList<int>{cmd::Copy, cmd::WindowSetting, cmd::WindowSaveAs, cmd::WindowClose}));
    EXPECT_EQ(commandsOf(popupLayout(kPopupVisible)),
              (QList<int>{cmd::Copy, cmd::WindowSaveAs, cmd::ImageFusionVisible, cmd::WindowClose}));
    EXPECT_EQ(commandsOf(popupLayout(kPopupDataView)), QList<int>{cmd::ExportToClipboard});
    // A number that is no menu bar yields an empty layout rather than an error.
    EXPECT_TRUE(menuBarLayout(1).isEmpty());
}

TEST(Commands, MenuTextsSplitIntoLabelAndShortcut)
{
    // inLabel says whether the shortcut is written inside the visible label; then the label is
    // kept whole and only the shortcut text is pulled out.
    struct Case {
        const char *text, *label, *shortcut;
        bool inLabel;
    };
    // A tab separates label from shortcut, and spaces after it are trimmed ("\t Ctrl+R" gives
    // "Ctrl+R"). "Ctrl++" keeps the plus key after the modifier. Shortcuts in parentheses or after
    // a double space stay in the label but are still found. Texts with no key combination give an
    // empty shortcut.
    const Case cases[] = {
        {"Zoom In\tCtrl++", "Zoom In", "Ctrl++", false},
        {"Rulers\t Ctrl+R", "Rulers", "Ctrl+R", false},
        {"Enabled &Alarm(Ctrl+A)", "Enabled &Alarm(Ctrl+A)", "Ctrl+A", true},
        {"Denoise(Ctrl+Shift+D)", "Denoise(Ctrl+Shift+D)", "Ctrl+Shift+D", true},
        {"Show Visual Video  Ctrl+V", "Show Visual Video  Ctrl+V", "Ctrl+V", true},
        {"Calibrate (F2)", "Calibrate (F2)", "F2", true},
        {"Save Image as...", "Save Image as...", "", false},
        {"IRV->AVI...", "IRV->AVI...", "", false},
    };
    for (const Case &c : cases) {
        const MenuText split = splitMenuText(QString::fromUtf8(c.text));
        EXPECT_EQ(split.label, c.label) << c.text;
        EXPECT_EQ(split.shortcut, c.shortcut) << c.text;
        EXPECT_EQ(split.shortcutInLabel, c.inLabel) << c.text;
    }
}

TEST(CommandRouter, TheFirstTargetThatHandlesACommandOwnsIt)
{
    // Three handler sets form the routing chain; each registers a run callback and optionally an
    // update callback that fills a CommandState.
    CommandHandlers view, document, window;
    QList<QString> ran;
    view.on(1, [&](int) { ran.append("view"); });
    document.on(1, [&](int) { ran.append("document"); });
    document.on(
        2, [&](int) { ran.append("document"); },
        [](int, CommandState &state) {
            state.enabled = true;
            state.checked = true;
        });
    document.on(
        3, [&](int) { ran.append("document"); }, [](int, CommandState &state) { state.enabled = false; });
    window.on(3, [&](int) { ran.append("window"); });
    // updateOnly registers an update callback without a run callback; it marks command 4 as
    // removed.
    window.updateOnly(4, [](int, CommandState &state) { state.removed = true; });

    CommandRouter router;
    // The chain is tried in order, and the null slot is skipped.
    router.setChain({&view, nullptr, &document, &window});
    EXPECT_TRUE(router.run(1));
    // view does not handle 2, so routing passes the null slot and reaches document, whose update
    // callback sets checked.
    EXPECT_TRUE(router.run(2));
    EXPECT_TRUE(router.state(2).checked);
    // Disabled where it is handled: the window behind never sees it.
    EXPECT_FALSE(router.state(3).enabled);
    // run returns false without calling any handler when the owning set reports the command
    // disabled; window's handler for 3 is never reached.
    EXPECT_FALSE(router.run(3));
    EXPECT_TRUE(router.state(4).removed);
    // A removed command does not run either.
    EXPECT_FALSE(router.run(4));
    // Nobody handles it: disabled.
    EXPECT_EQ(router.state(99), CommandState{});
    EXPECT_FALSE(router.run(99));
    // owner is the first set in the chain that handles the id, even when that set disables it, as
    // with 3.
    EXPECT_EQ(router.owner(1), &view);
    EXPECT_EQ(router.owner(3), &document);
    // Only commands 1 and 2 ran, each once, in the order they were run.
    EXPECT_EQ(ran, (QList<QString>{"view", "document"}));
}

TEST(DocumentTemplates, TheFourTemplateTextsAndTheOpenFilters)
{
    // parseDocumentTemplate splits one template string from the string table into named fields;
    // the window title field of this one is empty.
    const DocumentTemplateText image = parseDocumentTemplate(tv::core::appString(129));
    EXPECT_EQ(image.windowTitle, "");
    EXPECT_EQ(image.documentName, "Thermavist");
    EXPECT_EQ(image.filterName, "IR Image(*.IRI)");
    EXPECT_EQ(image.extension, ".IRI");
    EXPECT_EQ(image.registryType, "IRI");
    EXPECT_EQ(parseDocumentTemplate(tv::core::appString(206)).extension, ".IRV");
    EXPECT_EQ(parseDocumentTemplate(tv::core::appString(169)).documentName, "Word Report");
    EXPECT_EQ(parseDocumentTemplate(tv::core::appString(277)).extension, ".xls");

    // dialogFilters turns one stored filter string into one entry per file type, in the stored
    // order.
    EXPECT_EQ(dialogFilters(tv::core::appString(199)),
              (QStringList{"IR Files (*.IRI *.iri *.IMG *.img *.JPG *.jpg)", "IMG Files (*.IMG *.img)",
                           "IRI Files (*.IRI *.iri)", "JPG Files (*.JPG *.jpg)"}));
    EXPECT_EQ(dialogFilters(tv::core::appString(202)), QStringList{"IRVideo Files (*.IRV *.irv)"});
}

TEST(StringTable, NumbersAreAscendingAndEveryOneHasItsText)
{
    // stringNumbers lists every number the string table defines.
    const QList<int> numbers = tv::core::stringNumbers();
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // No two neighbours are equal, so together with the sort check the numbers are strictly
    // ascending and unique.
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    for (int n : numbers)
        EXPECT_FALSE(tv::core::appString(n).isEmpty()) << n;
    EXPECT_EQ(tv::core::appString(154),
              "The default language is changed.Do you want to restart application?");
    // sourceString gives a null pointer for a number the table does not hold.
    EXPECT_EQ(tv::core::sourceString(101), nullptr);
}
