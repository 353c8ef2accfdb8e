/*
 * Registers the commands that every picture view shares. Each handler fetches the current view
 * through the supplied function when it runs, so one registration serves a window whose view may
 * be absent. withView and stateWithView wrap every action and state updater: with no view the
 * action does nothing and the command shows as disabled. Zoom commands go through the analysis
 * zoom helpers, tool commands map to an interaction mode through toolOf, and object commands act
 * on the interaction's selection.
 */
#include "viewcommands.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/ui/orvexmfview.h"
#include "thermavist/analysis/viewinteraction.h"
#include "thermavist/analysis/zoom.h"
#include "thermavist/app/commands.h"
#include "thermavist/core/document.h"

namespace tv::app::ui {

namespace {

// Maps a command id to its tool mode; any id not listed falls back to Select.
analysis::ToolMode toolOf(int command)
{
    using M = analysis::ToolMode;
    switch (command) {
    case cmd::Select: return M::Select;
    case cmd::AddSpot: return M::AddSpot;
    case cmd::AddRectangle: return M::AddRectangle;
    case cmd::AddLine: return M::AddLine;
    case cmd::AddCircle: return M::AddCircle;
    case cmd::AddPolygon: return M::AddPolygon;
    case cmd::AddDeltaTwo: return M::AddDeltaTwo;
    case cmd::AddPolygonLine: return M::AddPolygonLine;
    case cmd::DeleteObject: return M::DeleteObject;
    case cmd::Hand: return M::Hand;
    case cmd::ZoomInTool: return M::ZoomIn;
    case cmd::ZoomOutTool: return M::ZoomOut;
    case cmd::AddVertex: return M::AddVertex;
    case cmd::DeleteVertex: return M::DeleteVertex;
    case cmd::Intersection: return M::Intersection;
    case cmd::Subtract: return M::Subtract;
    case cmd::Merge: return M::Merge;
    case cmd::NotOverlap: return M::NotOverlap;
    default: return M::Select;
    }
}

} // namespace

void installViewCommands(CommandHandlers &h, std::function<analysis::ui::COrvexMfView *()> view)
{
    using analysis::ui::COrvexMfView;
    // Runs `run` on the view when there is one; the state stays disabled without.
    const auto withView = [view](auto run) {
        return [view, run](int id) {
            if (COrvexMfView *v = view())
                run(*v, id);
        };
    };
    const auto stateWithView = [view](auto update) {
        return [view, update](int id, CommandState &state) {
            COrvexMfView *v = view();
            // enabled is cleared before the update, so an updater that never sets it leaves the
            // command disabled; every updater that wants the command enabled sets enabled itself.
            state.enabled = false;
            if (v)
                update(*v, id, state);
        };
    };

    // Every id from Zoom50 up to, but not including, ZoomCustom is a fixed zoom step.
    // ZoomCommandFactor is dereferenced without a check, so it must yield a factor for each id in
    // that range.
    for (int id = cmd::Zoom50; id < cmd::ZoomCustom; ++id) {
        const float step = *analysis::ZoomCommandFactor(id);
        h.on(id, withView([step](COrvexMfView &v, int) { v.setZoom(step); }),
             stateWithView([step](COrvexMfView &v, int, CommandState &state) {
                 state.enabled = true;
                 // Checked when ZoomDiffers finds the document's zoom matching this step, rather
                 // than by exact float comparison.
                 state.checked = !analysis::ZoomDiffers(v.document().zoom(), step);
             }));
    }
    // Picks the zoom that ActualSizeZoom gives for the document's model type.
    h.on(cmd::ActualSize, withView([](COrvexMfView &v, int) {
             v.setZoom(analysis::ActualSizeZoom(v.document().modelType()));
         }));
    // ZoomInStep is dereferenced without a check; the command relies on its state being disabled
    // when there is no next step.
    h.on(cmd::ZoomIn,
         withView([](COrvexMfView &v, int) { v.setZoom(*analysis::ZoomInStep(v.document().zoom())); }),
         stateWithView([](COrvexMfView &v, int, CommandState &state) {
             state.enabled = analysis::ZoomInStep(v.document().zoom()).has_value();
         }));
    h.on(cmd::ZoomOut,
         withView([](COrvexMfView &v, int) { v.setZoom(*analysis::ZoomOutStep(v.document().zoom())); }),
         stateWithView([](COrvexMfView &v, int, CommandState &state) {
             state.enabled = analysis::ZoomOutStep(v.document().zoom()).has_value();
         }));

    // These tools share one action and one updater, and toolOf recovers each tool from the command
    // id.
    for (int id : {cmd::Select, cmd::AddSpot, cmd::AddRectangle, cmd::AddLine, cmd::AddCircle,
                   cmd::AddPolygon, cmd::AddDeltaTwo, cmd::AddPolygonLine, cmd::DeleteObject, cmd::Hand,
                   cmd::ZoomInTool, cmd::ZoomOutTool})
        h.on(id, withView([](COrvexMfView &v, int command) { v.chooseTool(toolOf(command)); }),
             stateWithView([](COrvexMfView &v, int command, CommandState &state) {
                 state.enabled = true;
                 // DeleteObject is never shown as checked, even while it is the active mode.
                 state.checked = v.interaction().mode() == toolOf(command) && command != cmd::DeleteObject;
             }));
    // The vertex tools are enabled only when the interaction reports that the edit is possible.
    h.on(cmd::AddVertex, withView([](COrvexMfView &v, int) { v.chooseTool(analysis::ToolMode::AddVertex); }),
         stateWithView([](COrvexMfView &v, int, CommandState &state) {
             state.enabled = v.interaction().canAddVertex();
             state.checked = v.interaction().mode() == analysis::ToolMode::AddVertex;
         }));
    h.on(cmd::DeleteVertex,
         withView([](COrvexMfView &v, int) { v.chooseTool(analysis::ToolMode::DeleteVertex); }),
         stateWithView([](COrvexMfView &v, int, CommandState &state) {
             state.enabled = v.interaction().canDeleteVertex();
             state.checked = v.interaction().mode() == analysis::ToolMode::DeleteVertex;
         }));
    // Combining needs a selected area to start from.
    for (int id : {cmd::Intersection, cmd::Subtract, cmd::Merge, cmd::NotOverlap})
        h.on(id, withView([](COrvexMfView &v, int command) { v.interaction().setMode(toolOf(command)); }),
             stateWithView([](COrvexMfView &v, int command, CommandState &state) {
                 const analysis::AnalysisObject *selected = v.interaction().selected();
                 // With no selection, or with a selection that is not an area, these commands stay
                 // disabled.
                 state.enabled = selected && selected->isArea();
                 state.checked = v.interaction().mode() == toolOf(command);
             }));

    // "Rulers" lays the view out again.
    h.on(cmd::Rulers, withView([](COrvexMfView &v, int) { v.refresh(); }));
    // Two passes: false registers CursorSmall and true registers CursorLarge, each checked when
    // the view's crosshair size matches.
    for (const bool large : {false, true})
        h.on(large ? cmd::CursorLarge : cmd::CursorSmall,
             withView([large](COrvexMfView &v, int) { v.setLargeCrosshair(large); }),
             stateWithView([large](COrvexMfView &v, int, CommandState &state) {
                 state.enabled = true;
                 state.checked = v.largeCrosshair() == large;
             }));
    // Enabled only while something is selected.
    h.on(cmd::DeleteSelected, withView([](COrvexMfView &v, int) { v.interaction().deleteSelected(); }),
         stateWithView([](COrvexMfView &v, int, CommandState &state) {
             state.enabled = v.interaction().selected() != nullptr;
         }));
    // Enabled whenever a view exists, even if it has no objects.
    h.on(cmd::DeleteAllObjects, withView([](COrvexMfView &v, int) { v.interaction().deleteAll(); }),
         stateWithView([](COrvexMfView &, int, CommandState &state) { state.enabled = true; }));
}

} // namespace tv::app::ui
