// The two bounds of the random word length keep themselves valid as the user
// types: minimum >= 1, maximum >= 2 and maximum > minimum. Each handler
// corrects only its own box; the correction is a program write, which runs
// the same handler again, nested, and that nested call finds the box valid.
#include "app/handlers.h"
#include "app/operation.h"

namespace nalvic {
namespace {

constexpr UiText kRangeMessage = u8"区间值不能为负数或为0！";

bool maximumAboveMinimum(const Operation& operation) {
    const double maximum = operation.readNumber(编辑框_最大值);
    const double minimum = operation.readNumber(编辑框_最小值);
    return maximum - minimum > 0.0000001;
}

}  // namespace

void onMinLengthChanged(App& app) {
    const Operation operation(app);
    if (operation.readNumber(编辑框_最小值) < 1) operation.writeText(编辑框_最小值, "1");
    if (maximumAboveMinimum(operation)) return;
    app.controls.showMessage(kRangeMessage);
    const double maximum = operation.readNumber(编辑框_最大值);
    operation.writeText(编辑框_最小值, numberToText(maximum - 1));
}

void onMaxLengthChanged(App& app) {
    const Operation operation(app);
    if (operation.readNumber(编辑框_最大值) < 2) operation.writeText(编辑框_最大值, "2");
    if (maximumAboveMinimum(operation)) return;
    app.controls.showMessage(kRangeMessage);
    const double minimum = operation.readNumber(编辑框_最小值);
    operation.writeText(编辑框_最大值, numberToText(minimum + 1));
}

}  // namespace nalvic
