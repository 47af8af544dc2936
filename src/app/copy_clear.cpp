#include "app/handlers.h"
#include "app/operation.h"

namespace nalvic {

// A clipboard that cannot be opened changes nothing, and nothing is said.
void copyBoxToClipboard(App& app, ControlName box) { app.controls.copyToClipboard(box); }

void clearBox(App& app, ControlName box) { Operation(app).writeText(box, ""); }

}  // namespace nalvic
