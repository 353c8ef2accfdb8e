/*
 * Holds the application's single table of commands. Each entry gives an identifier, a source text
 * marked for translation in the "Commands" context, an owner category, a flag, and an icon that is
 * a theme name, a ":/" resource path or null. The table keeps its written, menu-grouped order for
 * commandTable. A copy sorted by identifier is built at compile time, so findCommand can
 * binary-search it and a static_assert can reject a repeated identifier before the program builds.
 * splitMenuText separates the shortcut hint that several texts carry, in one of three written
 * forms, from the visible label.
 */
#include "thermavist/app/commands.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace tv::app {

namespace {

using O = CommandOwner;

// The default texts; menus that show another text for a command say so in
// their layout (see menus.cpp).
constexpr CommandInfo kCommands[] = {
    // File
    {cmd::OpenImage, QT_TRANSLATE_NOOP("Commands", "&Open Image...\tCtrl+O"), O::Application, false,
     "document-open"},
    {cmd::Save, QT_TRANSLATE_NOOP("Commands", "&Save Image\tCtrl+S"), O::Document, false, "document-save"},
    {cmd::SaveImageAs, QT_TRANSLATE_NOOP("Commands", "Save Image as..."), O::Document, false,
     "document-save-as"},
    {cmd::Close, QT_TRANSLATE_NOOP("Commands", "&Close"), O::Framework, false, "window-close"},
    {cmd::Print, QT_TRANSLATE_NOOP("Commands", "&Print...\tCtrl+P"), O::Framework, false, "document-print"},
    {cmd::DeviceVideo, QT_TRANSLATE_NOOP("Commands", "Device Video..."), O::Application, false,
     "camera-video"},
    {cmd::OpenFilm, QT_TRANSLATE_NOOP("Commands", "Open Film..."), O::Application, false, "video-x-generic"},
    {cmd::Setup, QT_TRANSLATE_NOOP("Commands", "Setup..."), O::Application, false, "preferences-system"},
    {cmd::WordNew, QT_TRANSLATE_NOOP("Commands", "New"), O::Application, false, nullptr},
    {cmd::WordOpen, QT_TRANSLATE_NOOP("Commands", "Open..."), O::Application, false, nullptr},
    {cmd::ReportWizard, QT_TRANSLATE_NOOP("Commands", "Report Wizard..."), O::Application, false,
     "x-office-document"},
    {cmd::ExcelNew, QT_TRANSLATE_NOOP("Commands", "New"), O::Application, false, nullptr},
    {cmd::ExcelOpen, QT_TRANSLATE_NOOP("Commands", "Open..."), O::Application, false, nullptr},
    {cmd::FReport, QT_TRANSLATE_NOOP("Commands", "FReport"), O::Application, false, nullptr},
    {cmd::ExportImageAd, QT_TRANSLATE_NOOP("Commands", "Export A/D Values"), O::Document, false, nullptr},
    {cmd::ExportImageTemperature, QT_TRANSLATE_NOOP("Commands", "Export Temperature Values"), O::Document,
     false, nullptr},
    {cmd::ExportObjectAd, QT_TRANSLATE_NOOP("Commands", "Export A/D Values"), O::Document, false, nullptr},
    {cmd::ExportObjectTemperature, QT_TRANSLATE_NOOP("Commands", "Export Temperature Values"), O::Document,
     false, nullptr},
    {cmd::DeviceRSeries, QT_TRANSLATE_NOOP("Commands", "KL Radiometex R-series Device ..."), O::MainWindow,
     false, nullptr},
    {cmd::Device5100, QT_TRANSLATE_NOOP("Commands", "KL Radiometex 5100 Device..."), O::MainWindow, false,
     nullptr},
    {cmd::DeviceR8, QT_TRANSLATE_NOOP("Commands", "R8 Device..."), O::MainWindow, false, nullptr},
    {cmd::DeviceV9, QT_TRANSLATE_NOOP("Commands", "Radiometex V9 Device..."), O::MainWindow, false, nullptr},
    {cmd::RecentFile, QT_TRANSLATE_NOOP("Commands", "Recent File"), O::Framework, false, nullptr},
    {cmd::Exit, QT_TRANSLATE_NOOP("Commands", "E&xit"), O::MainWindow, false, "application-exit"},
    // Image
    {cmd::Palette1 + 0, QT_TRANSLATE_NOOP("Commands", "Palette1"), O::Document, true, nullptr},
    {cmd::Palette1 + 1, QT_TRANSLATE_NOOP("Commands", "Palette2"), O::Document, true, nullptr},
    {cmd::Palette1 + 2, QT_TRANSLATE_NOOP("Commands", "Palette3"), O::Document, true, nullptr},
    {cmd::Palette1 + 3, QT_TRANSLATE_NOOP("Commands", "Palette4"), O::Document, true, nullptr},
    {cmd::Palette1 + 4, QT_TRANSLATE_NOOP("Commands", "Palette5"), O::Document, true, nullptr},
    {cmd::Palette1 + 5, QT_TRANSLATE_NOOP("Commands", "Palette6"), O::Document, true, nullptr},
    {cmd::Palette1 + 6, QT_TRANSLATE_NOOP("Commands", "Palette7"), O::Document, true, nullptr},
    {cmd::Palette1 + 7, QT_TRANSLATE_NOOP("Commands", "Palette8"), O::Document, true, nullptr},
    {cmd::Palette1 + 8, QT_TRANSLATE_NOOP("Commands", "Palette9"), O::Document, true, nullptr},
    {cmd::RotateCW, QT_TRANSLATE_NOOP("Commands", "90 CW"), O::Document, false, "object-rotate-right"},
    {cmd::RotateCCW, QT_TRANSLATE_NOOP("Commands", "90 CCW"), O::Document, false, "object-rotate-left"},
    {cmd::MirrorHorizontal, QT_TRANSLATE_NOOP("Commands", "Horizontal "), O::Document, false,
     "object-flip-horizontal"},
    {cmd::MirrorVertical, QT_TRANSLATE_NOOP("Commands", "Vertical "), O::Document, false,
     "object-flip-vertical"},
    {cmd::Zoom50 + 0, QT_TRANSLATE_NOOP("Commands", "50%"), O::View, true, nullptr},
    {cmd::Zoom50 + 1, QT_TRANSLATE_NOOP("Commands", "100%"), O::View, true, nullptr},
    {cmd::Zoom50 + 2, QT_TRANSLATE_NOOP("Commands", "150%"), O::View, true, nullptr},
    {cmd::Zoom50 + 3, QT_TRANSLATE_NOOP("Commands", "200%"), O::View, true, nullptr},
    {cmd::Zoom50 + 4, QT_TRANSLATE_NOOP("Commands", "300%"), O::View, true, nullptr},
    {cmd::Zoom50 + 5, QT_TRANSLATE_NOOP("Commands", "400%"), O::View, true, nullptr},
    {cmd::Zoom50 + 6, QT_TRANSLATE_NOOP("Commands", "500%"), O::View, true, nullptr},
    {cmd::ZoomCustom, QT_TRANSLATE_NOOP("Commands", "Custom"), O::View, true, nullptr},
    {cmd::ZoomIn, QT_TRANSLATE_NOOP("Commands", "Zoom In\tCtrl++"), O::View, false, "zoom-in"},
    {cmd::ZoomOut, QT_TRANSLATE_NOOP("Commands", "Zoom Out\tCtrl+-"), O::View, false, "zoom-out"},
    {cmd::Rulers, QT_TRANSLATE_NOOP("Commands", "Rulers\t Ctrl+R"), O::View, true, ":/icons/rulers.svg"},
    {cmd::Hand, QT_TRANSLATE_NOOP("Commands", "Hand\t Ctrl+H"), O::View, true, ":/icons/hand.svg"},
    {cmd::CursorSmall, QT_TRANSLATE_NOOP("Commands", "Small"), O::View, true, nullptr},
    {cmd::CursorLarge, QT_TRANSLATE_NOOP("Commands", "Large"), O::View, true, nullptr},
    {cmd::ActualSize, QT_TRANSLATE_NOOP("Commands", "Actual Size"), O::View, false, "zoom-original"},
    {cmd::GaugeSetting, QT_TRANSLATE_NOOP("Commands", "Gauge Setting..."), O::View, false, nullptr},
    {cmd::GaugeAdvanceSetting, QT_TRANSLATE_NOOP("Commands", "Gauge Advance Setting..."), O::View, false,
     nullptr},
    {cmd::ImageFusion, QT_TRANSLATE_NOOP("Commands", "Image Fusion..."), O::View, false, nullptr},
    {cmd::ImageFusionVisible, QT_TRANSLATE_NOOP("Commands", "Image Fusion..."), O::View, false, nullptr},
    {cmd::PlaySound, QT_TRANSLATE_NOOP("Commands", "Play &Sound"), O::Document, false,
     "media-playback-start"},
    {cmd::ImageProperty, QT_TRANSLATE_NOOP("Commands", "&Property..."), O::Document, false,
     "document-properties"},
    {cmd::ObjectProperty, QT_TRANSLATE_NOOP("Commands", "Property..."), O::View, false,
     "document-properties"},
    {cmd::FilterBlur + 0, QT_TRANSLATE_NOOP("Commands", "Blur"), O::Document, true, nullptr},
    {cmd::FilterBlur + 1, QT_TRANSLATE_NOOP("Commands", "Emboss"), O::Document, true, nullptr},
    {cmd::FilterBlur + 2, QT_TRANSLATE_NOOP("Commands", "Gaussian"), O::Document, true, nullptr},
    {cmd::FilterBlur + 3, QT_TRANSLATE_NOOP("Commands", "Soften"), O::Document, true, nullptr},
    {cmd::FilterBlur + 4, QT_TRANSLATE_NOOP("Commands", "Sharpen"), O::Document, true, nullptr},
    {cmd::FilterBlur + 5, QT_TRANSLATE_NOOP("Commands", "Edge"), O::Document, true, nullptr},
    {cmd::FilterBlur + 6, QT_TRANSLATE_NOOP("Commands", "Median"), O::Document, true, nullptr},
    {cmd::FilterBlur + 7, QT_TRANSLATE_NOOP("Commands", "Add Noise"), O::Document, true, nullptr},
    {cmd::FilterBlur + 8, QT_TRANSLATE_NOOP("Commands", "Erode"), O::Document, true, nullptr},
    {cmd::FilterBlur + 9, QT_TRANSLATE_NOOP("Commands", "Dilate"), O::Document, true, nullptr},
    {cmd::FilterBlur + 10, QT_TRANSLATE_NOOP("Commands", "Contour"), O::Document, true, nullptr},
    {cmd::FilterBlur + 12, QT_TRANSLATE_NOOP("Commands", "Jitter"), O::Document, true, nullptr},
    // Measure
    {cmd::Celsius, QT_TRANSLATE_NOOP("Commands", "Celsius"), O::Document, true, nullptr},
    {cmd::Fahrenheit, QT_TRANSLATE_NOOP("Commands", "Fahrenheit"), O::Document, true, nullptr},
    {cmd::ShowMaxPos, QT_TRANSLATE_NOOP("Commands", "Show MaxTemp Pos"), O::View, true, nullptr},
    {cmd::ShowMinPos, QT_TRANSLATE_NOOP("Commands", "Show MinTemp Pos"), O::View, true, nullptr},
    {cmd::ShowMinPosVideo, QT_TRANSLATE_NOOP("Commands", "Show MinTemp Pos"), O::View, true, nullptr},
    {cmd::ShowProfile, QT_TRANSLATE_NOOP("Commands", "Show Profile..."), O::View, false,
     ":/icons/profile.svg"},
    {cmd::Isotherm, QT_TRANSLATE_NOOP("Commands", "Isotherm..."), O::View, false, ":/icons/isotherm.svg"},
    {cmd::ImageHistogram, QT_TRANSLATE_NOOP("Commands", "Image Histogram..."), O::View, false,
     ":/icons/histogram.svg"},
    {cmd::OtherHistogram, QT_TRANSLATE_NOOP("Commands", "Other Histogram..."), O::View, false, nullptr},
    {cmd::ShowHistogram, QT_TRANSLATE_NOOP("Commands", "Show Histogram"), O::View, false, nullptr},
    {cmd::AddSpot, QT_TRANSLATE_NOOP("Commands", "Add Spot"), O::View, true, ":/icons/spot.svg"},
    {cmd::AddLine, QT_TRANSLATE_NOOP("Commands", "Add Line"), O::View, true, ":/icons/line.svg"},
    {cmd::AddPolygonLine, QT_TRANSLATE_NOOP("Commands", "Add Polygon Line"), O::View, true,
     ":/icons/polyline.svg"},
    {cmd::AddRectangle, QT_TRANSLATE_NOOP("Commands", "Add Rectangle"), O::View, true,
     ":/icons/rectangle.svg"},
    {cmd::AddCircle, QT_TRANSLATE_NOOP("Commands", "Add Circle"), O::View, true, ":/icons/circle.svg"},
    {cmd::AddPolygon, QT_TRANSLATE_NOOP("Commands", "Add Polygon"), O::View, true, ":/icons/polygon.svg"},
    {cmd::AddDeltaTwo, QT_TRANSLATE_NOOP("Commands", "Add DeltaTwo"), O::View, true, ":/icons/deltatwo.svg"},
    {cmd::Select, QT_TRANSLATE_NOOP("Commands", "Select"), O::View, true, ":/icons/select.svg"},
    {cmd::Intersection, QT_TRANSLATE_NOOP("Commands", "Intersection"), O::View, false, nullptr},
    {cmd::Subtract, QT_TRANSLATE_NOOP("Commands", "Subtract"), O::View, false, nullptr},
    {cmd::Merge, QT_TRANSLATE_NOOP("Commands", "Merge"), O::View, false, nullptr},
    {cmd::NotOverlap, QT_TRANSLATE_NOOP("Commands", "Not Overlap"), O::View, false, nullptr},
    {cmd::Decompose, QT_TRANSLATE_NOOP("Commands", "Decompose"), O::View, false, nullptr},
    {cmd::DeleteObject, QT_TRANSLATE_NOOP("Commands", "Delete Object"), O::View, false, "edit-delete"},
    {cmd::DeleteSelected, QT_TRANSLATE_NOOP("Commands", "Delete"), O::View, false, "edit-delete"},
    {cmd::DeleteAllObjects, QT_TRANSLATE_NOOP("Commands", "Delect All Objects"), O::View, false,
     "edit-clear"},
    {cmd::ShowTrackView, QT_TRANSLATE_NOOP("Commands", "Show Track View"), O::View, false, nullptr},
    {cmd::ZoomInTool, QT_TRANSLATE_NOOP("Commands", "Zoom In"), O::View, true, "zoom-in"},
    {cmd::ZoomOutTool, QT_TRANSLATE_NOOP("Commands", "Zoom Out"), O::View, true, "zoom-out"},
    {cmd::AddVertex, QT_TRANSLATE_NOOP("Commands", "Add Vector"), O::View, true, ":/icons/add-vertex.svg"},
    {cmd::DeleteVertex, QT_TRANSLATE_NOOP("Commands", "Delete Vector"), O::View, true,
     ":/icons/delete-vertex.svg"},
    // Tools
    {cmd::MultiIsothermSetting, QT_TRANSLATE_NOOP("Commands", "Setting..."), O::Document, false, nullptr},
    {cmd::MultiIsothermApply, QT_TRANSLATE_NOOP("Commands", "Apply"), O::Document, true, nullptr},
    {cmd::IrvToAvi, QT_TRANSLATE_NOOP("Commands", "IRV->AVI..."), O::Application, false, nullptr},
    {cmd::ImageChart, QT_TRANSLATE_NOOP("Commands", "Image Chart..."), O::Application, false, nullptr},
    {cmd::Denoise, QT_TRANSLATE_NOOP("Commands", "Denoise(Ctrl+Shift+D)"), O::View, true, nullptr},
    {cmd::DenoiseVideo, QT_TRANSLATE_NOOP("Commands", "Denoise(Ctrl+Shift+D)"), O::View, true, nullptr},
    {cmd::DewPoint, QT_TRANSLATE_NOOP("Commands", "Dew Point Identification"), O::View, true, nullptr},
    {cmd::ImageMosaic, QT_TRANSLATE_NOOP("Commands", "Image Mosaic"), O::MainWindow, false, nullptr},
    {cmd::EnableAlarm, QT_TRANSLATE_NOOP("Commands", "Enabled &Alarm(Ctrl+A)"), O::View, true, nullptr},
    {cmd::AlarmSetting, QT_TRANSLATE_NOOP("Commands", "Alarm &Setting..."), O::View, false, nullptr},
    {cmd::AutoCapture, QT_TRANSLATE_NOOP("Commands", "Auto Capture"), O::View, true, nullptr},
    {cmd::AutoCaptureSetting, QT_TRANSLATE_NOOP("Commands", "Setting..."), O::View, false, nullptr},
    {cmd::RecordAnalysisData, QT_TRANSLATE_NOOP("Commands", "&Record Analysis Data..."), O::View, true,
     nullptr},
    {cmd::DeviceControl, QT_TRANSLATE_NOOP("Commands", "Device Control..."), O::View, false, nullptr},
    // Video
    {cmd::AutoAdjust, QT_TRANSLATE_NOOP("Commands", "Auto Adjust"), O::View, true, "auto-adjust"},
    {cmd::Capture, QT_TRANSLATE_NOOP("Commands", "Cap&ture\tCtrl+T"), O::View, false, "camera-photo"},
    {cmd::Play, QT_TRANSLATE_NOOP("Commands", "&Play\tCtrl+P"), O::View, false, "media-playback-start"},
    {cmd::Pause, QT_TRANSLATE_NOOP("Commands", "Pause"), O::View, false, "media-playback-pause"},
    {cmd::Forward, QT_TRANSLATE_NOOP("Commands", "&Forward"), O::View, false, "media-seek-forward"},
    {cmd::Backward, QT_TRANSLATE_NOOP("Commands", "&Backward"), O::View, false, "media-seek-backward"},
    {cmd::Record, QT_TRANSLATE_NOOP("Commands", "&Record\tCtrl+R"), O::View, true, "media-record"},
    {cmd::Control5100Calibrate, QT_TRANSLATE_NOOP("Commands", "Calibrate (F2)"), O::View, false, nullptr},
    {cmd::Control5100FilterUp, QT_TRANSLATE_NOOP("Commands", "Filter + "), O::View, false, nullptr},
    {cmd::Control5100FilterDown, QT_TRANSLATE_NOOP("Commands", "Filter - "), O::View, false, nullptr},
    {cmd::Control5200Calibrate, QT_TRANSLATE_NOOP("Commands", "Calibrate (F2)"), O::View, false, nullptr},
    {cmd::Control5200Filter1, QT_TRANSLATE_NOOP("Commands", "Filter 1 "), O::View, false, nullptr},
    {cmd::Control5200Filter2, QT_TRANSLATE_NOOP("Commands", "Filter 2 "), O::View, false, nullptr},
    {cmd::Control5300Dialog, QT_TRANSLATE_NOOP("Commands", "QA102 Control..."), O::View, false, nullptr},
    {cmd::Control5300Filter1, QT_TRANSLATE_NOOP("Commands", "Filter 1"), O::View, false, nullptr},
    {cmd::Control5300Filter2, QT_TRANSLATE_NOOP("Commands", "Filter 2"), O::View, false, nullptr},
    {cmd::Control5300Filter3, QT_TRANSLATE_NOOP("Commands", "Filter 3"), O::View, false, nullptr},
    {cmd::Control5400Dialog, QT_TRANSLATE_NOOP("Commands", "Control..."), O::View, false, nullptr},
    {cmd::Control5400Calibrate, QT_TRANSLATE_NOOP("Commands", "Calibrate (F2)"), O::View, false, nullptr},
    {cmd::Control5400Filter1, QT_TRANSLATE_NOOP("Commands", "Filter 1"), O::View, false, nullptr},
    {cmd::Control5400Filter2, QT_TRANSLATE_NOOP("Commands", "Filter 2"), O::View, false, nullptr},
    {cmd::Control5500Dialog, QT_TRANSLATE_NOOP("Commands", "Control..."), O::View, false, nullptr},
    {cmd::Control5500SetAdjustPoint, QT_TRANSLATE_NOOP("Commands", "Set Adjust Point"), O::View, false,
     nullptr},
    {cmd::Control5500SaveAdjustPoint, QT_TRANSLATE_NOOP("Commands", "Save Adjust Point"), O::View, false,
     nullptr},
    {cmd::Control5500SetBlackBody, QT_TRANSLATE_NOOP("Commands", "Set BlackBody Position"), O::View, false,
     nullptr},
    {cmd::Control5500SaveBlackBody, QT_TRANSLATE_NOOP("Commands", "Save BlackBody Position"), O::View, false,
     nullptr},
    {cmd::Control5500SetRemoveArea, QT_TRANSLATE_NOOP("Commands", "Set Remove Area"), O::View, false,
     nullptr},
    {cmd::Control5500SaveRemoveArea, QT_TRANSLATE_NOOP("Commands", "Save Remove Area"), O::View, false,
     nullptr},
    {cmd::Control5500UseBlackBody, QT_TRANSLATE_NOOP("Commands", "Use BlackBody"), O::View, true, nullptr},
    {cmd::ControlR8Calibrate, QT_TRANSLATE_NOOP("Commands", "Calibrate (F2)"), O::View, false, nullptr},
    {cmd::ControlV9Calibrate, QT_TRANSLATE_NOOP("Commands", "Calibrate (F2)"), O::View, false, nullptr},
    {cmd::ShowVisualVideo, QT_TRANSLATE_NOOP("Commands", "Show Visual Video  Ctrl+V"), O::View, true,
     nullptr},
    {cmd::FullScreen, QT_TRANSLATE_NOOP("Commands", "Full Screen"), O::View, false, "view-fullscreen"},
    // View
    {cmd::ShowVisualImage, QT_TRANSLATE_NOOP("Commands", "Show Visual Image"), O::View, true, nullptr},
    {cmd::ToolBar, QT_TRANSLATE_NOOP("Commands", "&Toolbar"), O::MainWindow, true, nullptr},
    {cmd::StatusBar, QT_TRANSLATE_NOOP("Commands", "&Status Bar"), O::MainWindow, true, nullptr},
    {cmd::GaugeBar, QT_TRANSLATE_NOOP("Commands", "Gauge Bar"), O::MainWindow, true, nullptr},
    {cmd::PaletteBar, QT_TRANSLATE_NOOP("Commands", "&Palette Bar"), O::MainWindow, true,
     ":/icons/palette.svg"},
    {cmd::DataViewBar, QT_TRANSLATE_NOOP("Commands", "DataView Bar"), O::MainWindow, true, nullptr},
    {cmd::InformationBar, QT_TRANSLATE_NOOP("Commands", "Information Bar"), O::MainWindow, true, nullptr},
    {cmd::HistoryPictureBar, QT_TRANSLATE_NOOP("Commands", "History Picture Bar"), O::MainWindow, false,
     nullptr},
    {cmd::Language1 + 0, QT_TRANSLATE_NOOP("Commands", "Language1"), O::Application, true, nullptr},
    {cmd::Language1 + 1, QT_TRANSLATE_NOOP("Commands", "Language2"), O::Application, true, nullptr},
    {cmd::Language1 + 2, QT_TRANSLATE_NOOP("Commands", "Language3"), O::Application, true, nullptr},
    {cmd::Language1 + 3, QT_TRANSLATE_NOOP("Commands", "Language4"), O::Application, true, nullptr},
    {cmd::Language1 + 4, QT_TRANSLATE_NOOP("Commands", "Language5"), O::Application, true, nullptr},
    {cmd::Language1 + 5, QT_TRANSLATE_NOOP("Commands", "Language6"), O::Application, true, nullptr},
    {cmd::Language1 + 6, QT_TRANSLATE_NOOP("Commands", "Language7"), O::Application, true, nullptr},
    {cmd::Language1 + 7, QT_TRANSLATE_NOOP("Commands", "Language8"), O::Application, true, nullptr},
    {cmd::Language1 + 8, QT_TRANSLATE_NOOP("Commands", "Language9"), O::Application, true, nullptr},
    {cmd::Language1 + 9, QT_TRANSLATE_NOOP("Commands", "Language10"), O::Application, true, nullptr},
    {cmd::Language1 + 10, QT_TRANSLATE_NOOP("Commands", "Language11"), O::Application, true, nullptr},
    {cmd::Language1 + 11, QT_TRANSLATE_NOOP("Commands", "Language12"), O::Application, true, nullptr},
    {cmd::Language1 + 12, QT_TRANSLATE_NOOP("Commands", "Language13"), O::Application, true, nullptr},
    {cmd::Language1 + 13, QT_TRANSLATE_NOOP("Commands", "Language14"), O::Application, true, nullptr},
    {cmd::Language1 + 14, QT_TRANSLATE_NOOP("Commands", "Language15"), O::Application, true, nullptr},
    {cmd::Language1 + 15, QT_TRANSLATE_NOOP("Commands", "Language16"), O::Application, true, nullptr},
    {cmd::Language1 + 16, QT_TRANSLATE_NOOP("Commands", "Language17"), O::Application, true, nullptr},
    {cmd::Language1 + 17, QT_TRANSLATE_NOOP("Commands", "Language18"), O::Application, true, nullptr},
    {cmd::Language1 + 18, QT_TRANSLATE_NOOP("Commands", "Language19"), O::Application, true, nullptr},
    {cmd::Language1 + 19, QT_TRANSLATE_NOOP("Commands", "Language20"), O::Application, true, nullptr},
    {cmd::Language1 + 20, QT_TRANSLATE_NOOP("Commands", "Language21"), O::Application, true, nullptr},
    // Window and Help
    {cmd::Cascade, QT_TRANSLATE_NOOP("Commands", "&Cascade"), O::Framework, false, nullptr},
    {cmd::Tile, QT_TRANSLATE_NOOP("Commands", "&Tile"), O::Framework, false, nullptr},
    {cmd::HelpTopics, QT_TRANSLATE_NOOP("Commands", "&Help Topics"), O::MainWindow, false, "help-contents"},
    {cmd::WhatIsNew, QT_TRANSLATE_NOOP("Commands", "What is new"), O::Application, false, nullptr},
    {cmd::TipOfTheDay, QT_TRANSLATE_NOOP("Commands", "Ti&p of the Day..."), O::Application, false,
     "help-hint"},
    {cmd::About, QT_TRANSLATE_NOOP("Commands", "&About Thermavist..."), O::Application, false, "help-about"},
    {cmd::Feedback, QT_TRANSLATE_NOOP("Commands", "Feedback"), O::MainWindow, false, "mail-send"},
    {cmd::BugReport, QT_TRANSLATE_NOOP("Commands", "Bug Report..."), O::MainWindow, false, nullptr},
    // In-place report menu
    {cmd::SelectImage, QT_TRANSLATE_NOOP("Commands", "Select Image..."), O::Document, false, nullptr},
    {cmd::InsertThermalImage, QT_TRANSLATE_NOOP("Commands", "Insert Thermal Image"), O::Document, false,
     nullptr},
    {cmd::InsertPhoto, QT_TRANSLATE_NOOP("Commands", "Insert &Photo..."), O::Document, false, nullptr},
    {cmd::InsertProfile, QT_TRANSLATE_NOOP("Commands", "Insert &Profile"), O::Document, false, nullptr},
    {cmd::InsertVoiceComment, QT_TRANSLATE_NOOP("Commands", "Insert VoiceComment"), O::Document, false,
     nullptr},
    {cmd::InsertPropertyTable, QT_TRANSLATE_NOOP("Commands", "Property Table"), O::Document, false, nullptr},
    {cmd::InsertEmissivity, QT_TRANSLATE_NOOP("Commands", "Emissivity"), O::Document, false, nullptr},
    {cmd::InsertHumidity, QT_TRANSLATE_NOOP("Commands", "Humidity"), O::Document, false, nullptr},
    {cmd::InsertDistance, QT_TRANSLATE_NOOP("Commands", "Distance"), O::Document, false, nullptr},
    {cmd::InsertAmbient, QT_TRANSLATE_NOOP("Commands", "Ambient"), O::Document, false, nullptr},
    {cmd::InsertMaxTemp, QT_TRANSLATE_NOOP("Commands", "MaxTemp"), O::Document, false, nullptr},
    {cmd::InsertMinTemp, QT_TRANSLATE_NOOP("Commands", "MinTemp"), O::Document, false, nullptr},
    {cmd::InsertCreatedTime, QT_TRANSLATE_NOOP("Commands", "Created Time"), O::Document, false, nullptr},
    {cmd::InsertCreatedDate, QT_TRANSLATE_NOOP("Commands", "Created Date"), O::Document, false, nullptr},
    {cmd::InsertRemark, QT_TRANSLATE_NOOP("Commands", "Remark"), O::Document, false, nullptr},
    {cmd::InsertFileName, QT_TRANSLATE_NOOP("Commands", "File Name"), O::Document, false, nullptr},
    {cmd::InsertImageHistogram, QT_TRANSLATE_NOOP("Commands", "Image Histogram..."), O::Document, false,
     nullptr},
    {cmd::InsertOtherHistogram, QT_TRANSLATE_NOOP("Commands", "Other Histogram..."), O::Document, false,
     nullptr},
    {cmd::InsertAnalysisResult, QT_TRANSLATE_NOOP("Commands", "Insert Analysis Result"), O::Document, false,
     nullptr},
    {cmd::InsertAnalysis, QT_TRANSLATE_NOOP("Commands", "Insert Analysis..."), O::Document, false, nullptr},
    // Popups of the histogram, profile, visible-light and data view windows
    {cmd::Copy, QT_TRANSLATE_NOOP("Commands", "&Copy\t Ctrl+C"), O::View, false, "edit-copy"},
    {cmd::WindowSetting, QT_TRANSLATE_NOOP("Commands", "Setting"), O::View, false, nullptr},
    {cmd::WindowSaveAs, QT_TRANSLATE_NOOP("Commands", "Save as..."), O::View, false, "document-save-as"},
    {cmd::WindowClose, QT_TRANSLATE_NOOP("Commands", "Close"), O::View, false, "window-close"},
    {cmd::ExportToClipboard, QT_TRANSLATE_NOOP("Commands", "Export To Clipboard"), O::View, false,
     "edit-copy"},
};

// Builds the identifier-sorted copy during compilation; std::copy and std::sort are constexpr only
// from C++20 on, so this needs that standard. Sorting a copy leaves kCommands in its menu order,
// which commandTable hands out unchanged.
constexpr auto sortedById()
{
    // The array is sized from the table itself, so adding an entry to kCommands needs no change
    // here; the value-initialised elements are all overwritten by the copy.
    std::array<CommandInfo, std::size(kCommands)> sorted{};
    std::copy(std::begin(kCommands), std::end(kCommands), sorted.begin());
    // Ordered by id alone; entries with equal ids end up side by side whatever order the sort
    // gives them, which is what idsAreUnique relies on.
    std::sort(sorted.begin(), sorted.end(),
              [](const CommandInfo &a, const CommandInfo &b) { return a.id < b.id; });
    return sorted;
}
// A constexpr namespace-scope object with static storage, so pointers returned by findCommand stay
// valid for the whole run.
constexpr auto kById = sortedById();

// Because kById is sorted, any repeated identifier shows up as two neighbours, so one pass
// comparing each entry with the one before finds it: ids 5, 7, 7, 9 fail at i = 2. This also
// catches an offset entry such as cmd::Palette1 + 8 landing on another command's identifier.
constexpr bool idsAreUnique()
{
    for (std::size_t i = 1; i < kById.size(); ++i)
        if (kById[i - 1].id == kById[i].id)
            return false;
    return true;
}
// Checked by the compiler, so a duplicate stops the build instead of leaving findCommand to return
// whichever of the equal entries the sort placed first.
static_assert(idsAreUnique(), "every command identifier is listed once");

} // namespace

// Returns the entries in the order the table is written, not sorted by id; the span views static
// storage, so nothing is copied and nothing dangles.
std::span<const CommandInfo> commandTable()
{
    return kCommands;
}

// Returns a fixed list of four identifiers; because the array is a function-local static
// constexpr, it lives for the whole program and the returned span never dangles.
std::span<const int> toolbarOnlyCommands()
{
    static constexpr int kToolbarOnly[] = {cmd::ZoomInTool, cmd::ZoomOutTool, cmd::AddVertex,
                                           cmd::DeleteVertex};
    return kToolbarOnly;
}

// Finds an entry by identifier in logarithmic time through kById. It returns nullptr for an
// identifier the table lacks, and the pointer it returns refers to the sorted copy, not to an
// element of commandTable()'s span.
const CommandInfo *findCommand(int id)
{
    // lower_bound yields the first entry whose id is not less than the key, which may be a larger
    // id: with ids 10 and 12 present, asking for 11 lands on 12 and the equality test below
    // rejects it, and asking for an id above every entry yields end().
    const auto it = std::lower_bound(kById.begin(), kById.end(), id,
                                     [](const CommandInfo &info, int key) { return info.id < key; });
    // Testing end() first keeps the dereference inside the array; &*it turns the iterator into a
    // pointer into kById.
    return it != kById.end() && it->id == id ? &*it : nullptr;
}

// Splits a command text into its label and the shortcut hint it carries, trying three forms in
// turn: a tab, a bracketed shortcut at the end, then a shortcut after two blanks. Only the last
// two set shortcutInLabel, since there the hint stays part of the label text. A text with none of
// these forms comes back as the label alone, with the other fields left as MenuText defaults them.
MenuText splitMenuText(const QString &text)
{
    MenuText split;
    // A tab takes precedence over the other forms. For "&Open Image...\tCtrl+O" the tab is at 14,
    // giving the label "&Open Image..." and the shortcut "Ctrl+O"; trimmed() removes the blank in
    // "Rulers\t Ctrl+R", giving "Ctrl+R".
    const qsizetype tab = text.indexOf(u'\t');
    if (tab >= 0) {
        // left(tab) excludes the tab and mid(tab + 1) starts just after it, so a tab at the very
        // end gives an empty shortcut.
        split.label = text.left(tab);
        split.shortcut = text.mid(tab + 1).trimmed();
        return split;
    }
    // From here on the label is the whole text, shortcut included, because the remaining forms
    // show the shortcut inside the visible text.
    split.label = text;
    // "Denoise(Ctrl+Shift+D)", "Enabled &Alarm(Ctrl+A)": the shortcut in brackets.
    if (text.endsWith(u')')) {
        // lastIndexOf takes the final bracket, so earlier brackets in a label do not matter. For
        // "Denoise(Ctrl+Shift+D)", whose size is 21, open is 7 and inside is mid(8, 12), that is
        // "Ctrl+Shift+D"; for "Calibrate (F2)", size 14, open is 10 and inside is mid(11, 2),
        // "F2".
        const qsizetype open = text.lastIndexOf(u'(');
        // The length, size - open - 2, leaves out both brackets: one for the '(' itself and one
        // for the closing ')'.
        const QString inside = text.mid(open + 1, text.size() - open - 2);
        // open > 0 rejects a text with no '(' (open is -1) and one that starts with it. "Ctrl+" is
        // matched in any case, while the "F" test is case-sensitive and covers function keys such
        // as F2.
        if (open > 0 && (inside.startsWith(u"Ctrl+", Qt::CaseInsensitive) || inside.startsWith(u"F"))) {
            // The shortcut is stored without its brackets, while the label keeps them.
            split.shortcut = inside;
            split.shortcutInLabel = true;
        }
        // A text ending in ')' returns here whether or not a shortcut was found, so the two-blank
        // form below is never tried for it.
        return split;
    }
    // "Show Visual Video  Ctrl+V": after two blanks.
    const qsizetype blanks = text.lastIndexOf(u"  ");
    // lastIndexOf gives -1 when the text has no two blanks, which blanks > 0 rejects. For "Show
    // Visual Video  Ctrl+V" the blanks are at 17 and the shortcut is mid(19), "Ctrl+V"; a text
    // such as "Open..." matches no form and gets no shortcut.
    if (blanks > 0 && text.mid(blanks + 2).startsWith(u"Ctrl+", Qt::CaseInsensitive)) {
        split.shortcut = text.mid(blanks + 2);
        split.shortcutInLabel = true;
    }
    return split;
}

} // namespace tv::app
