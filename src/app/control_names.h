// The names of MainWindow's controls, each once: the window gives its
// controls these object names, and the handlers, the test fake and the tests
// address them by these constants, so that a misspelt name does not compile.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace nalvic {

// A control's name, UTF-8, as the window's object name.
struct ControlName {
    std::string_view utf8;
    friend constexpr auto operator<=>(ControlName, ControlName) = default;
};

// The controls of MainWindow, in the order the window builds them.
// clang-format off
#define NALVIC_MAIN_WINDOW_CONTROLS(X)                                                            \
    /* The top band and the tab control */                                                        \
    X(分组框1) X(透明标签8) X(透明标签_网站主页) X(透明标签_公告) X(高级选择夹1)                  \
    /* Page 1, replacement */                                                                     \
    X(编辑框_原文本) X(按钮_复制原文本) X(按钮_清空原文本) X(标签1) X(标签2) X(编辑框_被替换文本) \
    X(按钮_清空被替换文本) X(编辑框_用于替换文本) X(按钮_清空用于替换文本) X(选择框_忽略大小写)   \
    X(按钮_替换) X(按钮_全部清空) X(编辑框_改后文本) X(按钮_复制改后文本) X(按钮_清空改后文本)    \
    /* Page 2, insertion */                                                                       \
    X(编辑框_插入文本原文本) X(按钮_复制插入文本原文本) X(按钮_清空插入文本原文本) X(标签3)       \
    X(标签4) X(编辑框_前缀) X(按钮_清空前缀文本) X(编辑框_后缀) X(按钮_清空后缀文本)              \
    X(选择框_多文本) X(按钮_插入文本) X(按钮_插入文本_全部清空) X(编辑框_插入文本改后文本)        \
    X(按钮_复制插入文本改后文本) X(按钮_清空插入文本改后文本)                                     \
    /* Page 3, shuffle and random words */                                                        \
    X(编辑框_打乱原文本) X(按钮_清空打乱原文本) X(进度条_打乱重排) X(编辑框_打乱重排文本)        \
    X(按钮_打乱) X(按钮_复制打乱文本) X(按钮_清空打乱文本) X(单选框_随机词位数) X(编辑框_最小值)  \
    X(透明标签2) X(编辑框_最大值) X(透明标签3) X(单选框_固定词位数) X(编辑框_固定词个数)          \
    X(透明标签7) X(透明标签4) X(编辑框_输出条数) X(透明标签5) X(选择框_去重) X(按钮_随机组词)     \
    X(按钮_复制随机组词) X(按钮_清空随机组词) X(编辑框_随机组词文本)                              \
    /* Page 4, the scratch boxes */                                                               \
    X(编辑框_备用框1) X(按钮_复制备用框1) X(按钮_清空备用框1)                                     \
    X(编辑框_备用框2) X(按钮_复制备用框2) X(按钮_清空备用框2)                                     \
    X(编辑框_备用框3) X(按钮_复制备用框3) X(按钮_清空备用框3)                                     \
    X(编辑框_备用框4) X(按钮_复制备用框4) X(按钮_清空备用框4)                                     \
    X(编辑框_备用框5) X(按钮_复制备用框5) X(按钮_清空备用框5)                                     \
    X(编辑框_备用框6) X(按钮_复制备用框6) X(按钮_清空备用框6)                                     \
    X(编辑框_备用框7) X(按钮_复制备用框7) X(按钮_清空备用框7)                                     \
    X(编辑框_备用框8) X(按钮_复制备用框8) X(按钮_清空备用框8)                                     \
    X(编辑框_备用框9) X(按钮_复制备用框9) X(按钮_清空备用框9)
// clang-format on

#define NALVIC_DEFINE_CONTROL_NAME(name) inline constexpr ControlName name{#name};
NALVIC_MAIN_WINDOW_CONTROLS(NALVIC_DEFINE_CONTROL_NAME)
#undef NALVIC_DEFINE_CONTROL_NAME

#define NALVIC_LIST_CONTROL_NAME(name) name,
inline constexpr std::array mainWindowControls{
    NALVIC_MAIN_WINDOW_CONTROLS(NALVIC_LIST_CONTROL_NAME)};
#undef NALVIC_LIST_CONTROL_NAME

constexpr bool isMainWindowControl(ControlName name) {
    return std::find(mainWindowControls.begin(), mainWindowControls.end(), name) !=
           mainWindowControls.end();
}

// Page 4: the scratch boxes and their buttons, by number (index 0 is box 1).
inline constexpr std::array scratchBoxes{编辑框_备用框1, 编辑框_备用框2, 编辑框_备用框3,
                                         编辑框_备用框4, 编辑框_备用框5, 编辑框_备用框6,
                                         编辑框_备用框7, 编辑框_备用框8, 编辑框_备用框9};
inline constexpr std::array scratchCopyButtons{
    按钮_复制备用框1, 按钮_复制备用框2, 按钮_复制备用框3, 按钮_复制备用框4, 按钮_复制备用框5,
    按钮_复制备用框6, 按钮_复制备用框7, 按钮_复制备用框8, 按钮_复制备用框9};
inline constexpr std::array scratchClearButtons{
    按钮_清空备用框1, 按钮_清空备用框2, 按钮_清空备用框3, 按钮_清空备用框4, 按钮_清空备用框5,
    按钮_清空备用框6, 按钮_清空备用框7, 按钮_清空备用框8, 按钮_清空备用框9};

// HelpWindow's four paragraphs.
namespace help {
inline constexpr ControlName 透明标签1{"透明标签1"};
inline constexpr ControlName 透明标签2{"透明标签2"};
inline constexpr ControlName 透明标签3{"透明标签3"};
inline constexpr ControlName 透明标签4{"透明标签4"};
}  // namespace help

// The four single-line boxes that hold numbers.
inline constexpr std::array numberBoxes{编辑框_最小值, 编辑框_最大值, 编辑框_固定词个数,
                                        编辑框_输出条数};

}  // namespace nalvic
