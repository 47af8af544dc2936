/*
 * Builds the one table that pairs each MainWindow control event with its handler, then looks
 * entries up and runs them. The helpers copies, clears and clearsWithProgress make the repeated
 * copy and clear bindings, and each captures its target boxes by value. makeBindings lists the
 * fixed bindings, then adds a copy and a clear binding for each scratch box. mainWindowBindings
 * builds the table on first use, and every later call sees the same vector. findBinding scans that
 * vector, and runHandler dispatches through it, turning any exception into a message with
 * reportFailure.
 */
#include "app/bindings.h"

#include <algorithm>
#include <vector>

#include "app/failure.h"
#include "app/handlers.h"

namespace nalvic {
namespace {

Binding copies(ControlName button, ControlName box) {
    return {button, Event::Clicked, [box](App& app) { copyBoxToClipboard(app, box); }};
}

Binding clears(ControlName button, std::initializer_list<ControlName> boxes) {
    // The initializer list's backing array ends with this call, so its names are copied into a
    // vector the lambda can own.
    std::vector<ControlName> targets(boxes);
    return {button, Event::Clicked, [targets](App& app) {
                for (ControlName box : targets) clearBox(app, box);
            }};
}

// The two result clears of the shuffle page also empty the progress bar.
Binding clearsWithProgress(ControlName button, ControlName box) {
    return {button, Event::Clicked, [box](App& app) {
                clearBox(app, box);
                app.controls.setProgressPosition(进度条_打乱重排, 0);
            }};
}

std::vector<Binding> makeBindings() {
    std::vector<Binding> bindings{
        {透明标签8, Event::LeftButtonDown, onHelpLinkPressed},
        {透明标签_网站主页, Event::LeftButtonDown, onHomePagePressed},

        {按钮_替换, Event::Clicked, onReplaceClicked},
        {选择框_忽略大小写, Event::Clicked, onIgnoreCaseClicked},
        copies(按钮_复制原文本, 编辑框_原文本),
        clears(按钮_清空原文本, {编辑框_原文本}),
        clears(按钮_清空被替换文本, {编辑框_被替换文本}),
        clears(按钮_清空用于替换文本, {编辑框_用于替换文本}),
        copies(按钮_复制改后文本, 编辑框_改后文本),
        clears(按钮_清空改后文本, {编辑框_改后文本}),
        clears(按钮_全部清空,
               {编辑框_用于替换文本, 编辑框_被替换文本, 编辑框_原文本, 编辑框_改后文本}),

        {按钮_插入文本, Event::Clicked, onInsertClicked},
        {选择框_多文本, Event::Clicked, onMultiTextClicked},
        copies(按钮_复制插入文本原文本, 编辑框_插入文本原文本),
        clears(按钮_清空插入文本原文本, {编辑框_插入文本原文本}),
        clears(按钮_清空前缀文本, {编辑框_前缀}),
        clears(按钮_清空后缀文本, {编辑框_后缀}),
        copies(按钮_复制插入文本改后文本, 编辑框_插入文本改后文本),
        clears(按钮_清空插入文本改后文本, {编辑框_插入文本改后文本}),
        clears(按钮_插入文本_全部清空,
               {编辑框_插入文本原文本, 编辑框_插入文本改后文本, 编辑框_前缀, 编辑框_后缀}),

        {按钮_打乱, Event::Clicked, onShuffleClicked},
        {按钮_随机组词, Event::Clicked, onRandomWordsClicked},
        {选择框_去重, Event::Clicked, onDedupeClicked},
        {编辑框_最小值, Event::TextChanged, onMinLengthChanged},
        {编辑框_最大值, Event::TextChanged, onMaxLengthChanged},
        clears(按钮_清空打乱原文本, {编辑框_打乱原文本}),
        copies(按钮_复制打乱文本, 编辑框_打乱重排文本),
        clearsWithProgress(按钮_清空打乱文本, 编辑框_打乱重排文本),
        copies(按钮_复制随机组词, 编辑框_随机组词文本),
        clearsWithProgress(按钮_清空随机组词, 编辑框_随机组词文本),
    };
    // Page 4: every button is bound to the scratch box with its own number.
    for (std::size_t i = 0; i < scratchBoxes.size(); ++i) {
        // The three scratch arrays have equal length, so index i pairs box i+1 with its own
        // buttons; nine boxes add 18 bindings.
        bindings.push_back(copies(scratchCopyButtons[i], scratchBoxes[i]));
        bindings.push_back(clears(scratchClearButtons[i], {scratchBoxes[i]}));
    }
    return bindings;
}

}  // namespace

std::span<const Binding> mainWindowBindings() {
    // A function-local static is built once, on the first call, so the returned span stays valid
    // for the rest of the program.
    static const std::vector<Binding> bindings = makeBindings();
    return bindings;
}

const Binding* findBinding(ControlName control, Event event) {
    auto all = mainWindowBindings();
    // A linear scan in which the first match wins, so a duplicated control and event pair would
    // only ever run its first handler.
    auto it = std::find_if(all.begin(), all.end(), [&](const Binding& b) {
        return b.control == control && b.event == event;
    });
    return it == all.end() ? nullptr : &*it;
}

void runHandler(App& app, ControlName control, Event event) {
    const Binding* binding = findBinding(control, event);
    // An event with no binding is ignored rather than treated as an error.
    if (!binding) return;
    try {
        binding->handler(app);
    } catch (...) {
        // The exception is handed on rather than rethrown, so a failing handler never escapes
        // runHandler.
        reportFailure(app.controls, std::current_exception());
    }
}

}  // namespace nalvic
