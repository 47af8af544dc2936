#include "app/handlers.h"
#include "app/operation.h"

namespace nalvic {

// A clipboard that cannot be opened changes nothing, and nothing is said.
void copyBoxToClipboard(App& app, ControlName box) {
    const Operation operation(app);
    operation.setClipboardText(operation.readText(box));
}

void clearBox(App& app, ControlName box) { Operation(app).writeText(box, ""); }

}  // namespace nalvic
