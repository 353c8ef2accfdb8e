#pragma once

// The commands every picture view of a thermal frame answers, still or live:
// the zoom steps, the measuring tools, adding and deleting vertices, the
// crosshair size and deleting objects.

#include "thermavist/app/commandrouter.h"

#include <functional>

namespace tv::analysis::ui {
class COrvexMfView;
}

namespace tv::app::ui {

// `view` may give nullptr while the window has no picture yet.
void installViewCommands(CommandHandlers &handlers, std::function<analysis::ui::COrvexMfView *()> view);

} // namespace tv::app::ui
