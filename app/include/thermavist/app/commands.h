#pragma once

// The command table: every command of the main window's menus, toolbars and
// popup menus, as data. Menus, toolbars, shortcuts and the routing are made
// from it, so that what a user sees and what handles it cannot drift apart.

#include <QString>

#include <span>

namespace tv::app {

// Who handles a command: the active view, its document, the main window or
// the application object; "framework" commands are the window system's own
// (close, print, cascade, the toolbar and status bar switches).
enum class CommandOwner { View, Document, MainWindow, Application, Framework };

// The menus by their resource numbers.
inline constexpr int kMenuNoDocument = 128;
inline constexpr int kMenuImage = 129;
inline constexpr int kMenuWordReport = 169;
inline constexpr int kMenuInPlaceReport = 170;
inline constexpr int kMenuVideo = 206;
inline constexpr int kMenuSheetReport = 277;
// Popup menus.
inline constexpr int kPopupImageView = 160;
inline constexpr int kPopupHistogram = 193;
inline constexpr int kPopupProfile = 194;
inline constexpr int kPopupVisible = 207;
inline constexpr int kPopupDataView = 283;

namespace cmd {
// File
inline constexpr int OpenImage = 57601;
inline constexpr int Save = 57603;
inline constexpr int SaveImageAs = 33101;
inline constexpr int Close = 57602;
inline constexpr int Print = 57607;
inline constexpr int DeviceVideo = 33019;
inline constexpr int OpenFilm = 33020;
inline constexpr int Setup = 33011;
inline constexpr int WordNew = 32889;
inline constexpr int WordOpen = 32888;
inline constexpr int ReportWizard = 32808;
inline constexpr int ExcelNew = 33172;
inline constexpr int ExcelOpen = 33171;
inline constexpr int FReport = 33213;
inline constexpr int ExportImageAd = 33099;
inline constexpr int ExportImageTemperature = 33098;
inline constexpr int ExportObjectAd = 33180;
inline constexpr int ExportObjectTemperature = 33181;
inline constexpr int DeviceRSeries = 32827;
inline constexpr int Device5100 = 33090;
inline constexpr int DeviceR8 = 33196;
inline constexpr int DeviceV9 = 33208;
inline constexpr int RecentFile = 57616; // the first of four
inline constexpr int Exit = 57665;
// Image
inline constexpr int Palette1 = 32772; // to Palette9 = 32780
inline constexpr int RotateCW = 32859;
inline constexpr int RotateCCW = 32861;
inline constexpr int MirrorHorizontal = 32880;
inline constexpr int MirrorVertical = 32881;
inline constexpr int Zoom50 = 33036; // 50 %, 100 %, 150 %, 200 %, 300 %, 400 %, 500 %, Custom = 33043
inline constexpr int ZoomCustom = 33043;
inline constexpr int ZoomIn = 33044;
inline constexpr int ZoomOut = 33045;
inline constexpr int Rulers = 32963;
inline constexpr int Hand = 32965;
inline constexpr int CursorSmall = 32972;
inline constexpr int CursorLarge = 32971;
inline constexpr int ActualSize = 32855;
inline constexpr int GaugeSetting = 32866;
inline constexpr int GaugeAdvanceSetting = 33186;
inline constexpr int ImageFusion = 33170;
inline constexpr int ImageFusionVisible = 33169;
inline constexpr int PlaySound = 32813;
inline constexpr int ImageProperty = 32810;
inline constexpr int ObjectProperty = 32877;
inline constexpr int FilterBlur = 33022; // to Jitter = 33034 (33033 is not used)
// Measure
inline constexpr int Celsius = 32823;
inline constexpr int Fahrenheit = 32825;
inline constexpr int ShowMaxPos = 32941;
inline constexpr int ShowMinPos = 33217;
inline constexpr int ShowMinPosVideo = 33148;
inline constexpr int ShowProfile = 32964;
inline constexpr int Isotherm = 33017;
inline constexpr int ImageHistogram = 32936;
inline constexpr int OtherHistogram = 32939;
inline constexpr int ShowHistogram = 32943;
inline constexpr int AddSpot = 32789;
inline constexpr int AddLine = 32799;
inline constexpr int AddPolygonLine = 33078;
inline constexpr int AddRectangle = 32790;
inline constexpr int AddCircle = 32802;
inline constexpr int AddPolygon = 32883;
inline constexpr int AddDeltaTwo = 32974;
inline constexpr int Select = 32794;
inline constexpr int Intersection = 33065;
inline constexpr int Subtract = 33066;
inline constexpr int Merge = 33067;
inline constexpr int NotOverlap = 33068;
inline constexpr int Decompose = 33072;
inline constexpr int DeleteObject = 32791;
inline constexpr int DeleteSelected = 32878;
inline constexpr int DeleteAllObjects = 32819;
inline constexpr int ShowTrackView = 33013;
// Tools of the region toolbar that no menu holds
inline constexpr int ZoomInTool = 32960;
inline constexpr int ZoomOutTool = 32961;
inline constexpr int AddVertex = 33056;
inline constexpr int DeleteVertex = 33057;
// Tools
inline constexpr int MultiIsothermSetting = 2162;
inline constexpr int MultiIsothermApply = 2165;
inline constexpr int IrvToAvi = 33167;
inline constexpr int ImageChart = 33178;
inline constexpr int Denoise = 33184;
inline constexpr int DenoiseVideo = 33183;
inline constexpr int DewPoint = 33187;
inline constexpr int ImageMosaic = 33191; // "Auto Focusing" in the video menu
inline constexpr int EnableAlarm = 33144;
inline constexpr int AlarmSetting = 33143;
inline constexpr int AutoCapture = 33150;
inline constexpr int AutoCaptureSetting = 33152;
inline constexpr int RecordAnalysisData = 33108;
inline constexpr int DeviceControl = 33154;
// Video
inline constexpr int AutoAdjust = 33008;
inline constexpr int Capture = 33018;
inline constexpr int Play = 32988;
inline constexpr int Pause = 32989;
inline constexpr int Forward = 32990;
inline constexpr int Backward = 32991;
inline constexpr int Record = 32992;
inline constexpr int Control5100Calibrate = 33092;
inline constexpr int Control5100FilterUp = 33093;
inline constexpr int Control5100FilterDown = 33094;
inline constexpr int Control5200Calibrate = 33007;
inline constexpr int Control5200Filter1 = 33005;
inline constexpr int Control5200Filter2 = 33006;
inline constexpr int Control5300Dialog = 33133;
inline constexpr int Control5300Filter1 = 33104;
inline constexpr int Control5300Filter2 = 33110;
inline constexpr int Control5300Filter3 = 33106;
inline constexpr int Control5400Dialog = 33140;
inline constexpr int Control5400Calibrate = 33139;
inline constexpr int Control5400Filter1 = 33137;
inline constexpr int Control5400Filter2 = 33138;
inline constexpr int Control5500Dialog = 33153;
inline constexpr int Control5500SetAdjustPoint = 33158;
inline constexpr int Control5500SaveAdjustPoint = 33159;
inline constexpr int Control5500SetBlackBody = 33160;
inline constexpr int Control5500SaveBlackBody = 33161;
inline constexpr int Control5500SetRemoveArea = 33162;
inline constexpr int Control5500SaveRemoveArea = 33163;
inline constexpr int Control5500UseBlackBody = 33164;
inline constexpr int ControlR8Calibrate = 33214;
inline constexpr int ControlV9Calibrate = 33212;
inline constexpr int ShowVisualVideo = 33157;
inline constexpr int FullScreen = 33204;
// View
inline constexpr int ShowVisualImage = 32932;
inline constexpr int ToolBar = 59392;
inline constexpr int StatusBar = 59393;
inline constexpr int GaugeBar = 33051;
inline constexpr int PaletteBar = 32771;
inline constexpr int DataViewBar = 32804;
inline constexpr int InformationBar = 32862;
inline constexpr int HistoryPictureBar = 33165;
inline constexpr int Language1 = 32830; // to Language21 = 32850
// Window and Help
inline constexpr int Cascade = 57650;
inline constexpr int Tile = 57651;
inline constexpr int HelpTopics = 57667;
inline constexpr int WhatIsNew = 32873;
inline constexpr int TipOfTheDay = 32863;
inline constexpr int About = 57664;
inline constexpr int Feedback = 32864;
inline constexpr int BugReport = 32865;
// In-place report menu
inline constexpr int SelectImage = 32890;
inline constexpr int InsertThermalImage = 32918;
inline constexpr int InsertPhoto = 32924;
inline constexpr int InsertProfile = 32920;
inline constexpr int InsertVoiceComment = 33082;
inline constexpr int InsertPropertyTable = 32922;
inline constexpr int InsertEmissivity = 32892;
inline constexpr int InsertHumidity = 32894;
inline constexpr int InsertDistance = 32895;
inline constexpr int InsertAmbient = 32896;
inline constexpr int InsertMaxTemp = 32897;
inline constexpr int InsertMinTemp = 32898;
inline constexpr int InsertCreatedTime = 32899;
inline constexpr int InsertCreatedDate = 32901;
inline constexpr int InsertRemark = 32891;
inline constexpr int InsertFileName = 32900;
inline constexpr int InsertImageHistogram = 32957;
inline constexpr int InsertOtherHistogram = 32959;
inline constexpr int InsertAnalysisResult = 32923;
inline constexpr int InsertAnalysis = 32919;
// Popups of the histogram, profile, visible-light and data view windows
inline constexpr int Copy = 57634;
inline constexpr int WindowSetting = 32946;
inline constexpr int WindowSaveAs = 32948;
inline constexpr int WindowClose = 32950;
inline constexpr int ExportToClipboard = 33182;
} // namespace cmd

struct CommandInfo {
    int id = 0;
    const char *text = nullptr; // English, with "&" mnemonics and "\t" before a shortcut
    CommandOwner owner = CommandOwner::Framework;
    bool checkable = false;
    const char *icon = nullptr; // freedesktop theme name or bundled ":/icons/<name>.svg"; may be null
};

// The context the command texts are translated in.
inline constexpr const char *kCommandContext = "Commands";

// Every command once, with its default text.
std::span<const CommandInfo> commandTable();
// The commands only a toolbar offers (the zoom tools, adding and deleting vertices).
std::span<const int> toolbarOnlyCommands();
// nullptr for an identifier not in the table.
const CommandInfo *findCommand(int id);

// A menu text split into what the menu shows and the shortcut: "Zoom In\tCtrl++"
// gives "Zoom In" and "Ctrl++"; "Enabled &Alarm(Ctrl+A)" and "Show Visual
// Video  Ctrl+V" keep their whole text and give the shortcut written in it.
struct MenuText {
    QString label;
    QString shortcut;             // empty for none
    bool shortcutInLabel = false; // the label already shows it
};
MenuText splitMenuText(const QString &text);

} // namespace tv::app
