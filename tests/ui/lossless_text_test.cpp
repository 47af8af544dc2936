// Random sequences of the window's operations on texts full of characters
// that GBK lacks: every result holds exactly the characters it should, at
// any point of a session, however many such characters came before.
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <algorithm>
#include <random>

#include "ui_fixture.h"

namespace nalvic {
namespace {

using testing::MessageCatcher;
using testing::WindowTest;

using CodePoints = std::u32string;

// Characters above U+FFFF become surrogate pairs in the QString.
QString toQString(const CodePoints& text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// Back to code points, so the shuffle checks compare whole characters, not UTF-16 units.
CodePoints toCodePoints(const QString& text) {
    const QList<uint> units = text.toUcs4();
    return CodePoints(units.begin(), units.end());
}

// Equal texts, or where the first difference lies.
::testing::AssertionResult sameText(const QString& actual, const QString& expected) {
    // On a mismatch, reports both sizes, the first differing UTF-16 index, and the units from
    // three before to three after it in hex, the differing one marked "*"; e.g. a difference at 5
    // prints units 2 to 8.
    if (actual == expected) return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    auto around = [at](const QString& text) {
        std::string units;
        for (qsizetype i = std::max<qsizetype>(0, at - 3); i < std::min(text.size(), at + 4); ++i)
            units += QString::number(text[i].unicode(), 16).toStdString() + (i == at ? "* " : " ");
        return units;
    };
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
           << at << ": " << around(actual) << "| expected " << around(expected);
}

class LosslessText : public WindowTest {
protected:
    // Characters outside GBK from many blocks, and some that GBK has. None
    // that the shuffle folds to half width.
    // A character from `count` consecutive ones.
    char32_t from(char32_t first, uint32_t count) {
        // Picks a value from first to first + count - 1 by taking the generator's output modulo
        // count.
        return first + static_cast<char32_t>(random() % count);
    }
    char32_t anyCharacter() {
        // Eight branches of equal weight; case 4 picks the euro sign or one of three combining
        // marks.
        switch (random() % 8) {
        case 0: return from(0xAC00, 11172);    // Hangul syllables
        case 1: return from(0x1F300, 0x300);   // emoji
        case 2: return from(0x20000, 0xA6D0);  // CJK Extension B
        case 3: return from(0xE000, 0x1900);   // private use
        case 4: return std::array<char32_t, 4>{U'€', 0x0301, 0x0308, 0x20E3}[random() % 4];
        case 5: return from(0x4E00, 0x5000);  // CJK, in GBK
        case 6: return from(U' ', 95);        // ASCII
        default: {
            // The view is UTF-32, so the emoji and 𠮷 are single elements here and can be picked
            // whole.
            constexpr std::u32string_view named = U"中文ǹḿ⺁⺄한😀𠮷";
            return named[random() % named.size()];
        }
        }
    }
    CodePoints anyText(std::size_t length, bool lineBreaks = false) {
        CodePoints text;
        for (std::size_t i = 0; i < length; ++i)
            text += lineBreaks && random() % 40 == 0 ? U'\n' : anyCharacter();
        return text;
    }

    void waitForJob(ControlName button) {
        // A job is over when its button is enabled again; this waits up to 30 seconds for that.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return find<QAbstractButton>(button)->isEnabled(); }, 30000));
    }
    CodePoints shownCodePoints(ControlName box) { return toCodePoints(shown(box)); }

    void replaceOnce() {
        const CodePoints source = anyText(2000 + random() % 3000, true);
        // The source has at least 2000 code points, so the modulo is defined; at is redrawn until
        // neither it nor the next code point is "\n", so find never spans a break.
        std::size_t at = random() % (source.size() - 3);
        while (source[at] == U'\n' || source[at + 1] == U'\n') at = random() % (source.size() - 3);
        const CodePoints find = source.substr(at, 1 + random() % 2);
        // The replacement has zero to three code points; zero means each match is deleted.
        const CodePoints replacement = anyText(random() % 4);
        userSets(编辑框_原文本, toQString(source));
        userSets(编辑框_被替换文本, toQString(find));
        userSets(编辑框_用于替换文本, toQString(replacement));
        click(按钮_替换);
        // The expected text comes from QString::replace, which replaces every occurrence,
        // case-sensitively.
        EXPECT_TRUE(sameText(shown(编辑框_改后文本),
                             toQString(source).replace(toQString(find), toQString(replacement))));
    }

    void insertPerLineOnce() {
        const CodePoints source = anyText(1000 + random() % 3000, true);
        const CodePoints prefix = anyText(random() % 3);
        const CodePoints suffix = anyText(random() % 3);
        // Turning the multi-text box on shows an explanation, so a MessageCatcher is live during
        // that click to take it.
        if (!find<QCheckBox>(选择框_多文本)->isChecked()) {
            MessageCatcher explanation;
            click(选择框_多文本);
        }
        userSets(编辑框_插入文本原文本, toQString(source));
        userSets(编辑框_前缀, toQString(prefix));
        userSets(编辑框_后缀, toQString(suffix));
        click(按钮_插入文本);
        waitForJob(按钮_插入文本);
        // Each "\n"-separated line gets the prefix, the suffix and a trailing "\n"; a final empty
        // piece from a trailing break is dropped, so "a\nb\n" with "[" and "]" gives "[a]\n[b]\n".
        QStringList lines = toQString(source).split(u'\n');
        if (lines.back().isEmpty()) lines.pop_back();
        QString expected;
        for (const QString& line : lines)
            expected += toQString(prefix) + line + toQString(suffix) + u'\n';
        EXPECT_TRUE(sameText(shown(编辑框_插入文本改后文本), expected));
    }

    void shuffleOnce() {
        const CodePoints source = anyText(3000 + random() % 4000);
        userSets(编辑框_打乱原文本, toQString(source));
        click(按钮_打乱);
        waitForJob(按钮_打乱);
        CodePoints shuffled = shownCodePoints(编辑框_打乱重排文本);
        // Sorting both sides reduces the check to equal multisets of code points: nothing lost,
        // added or altered.
        CodePoints sorted = source;
        std::sort(shuffled.begin(), shuffled.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_TRUE(sameText(toQString(shuffled), toQString(sorted)))
            << "the shuffle holds other characters";
    }

    void wordsOnce() {
        const CodePoints source = anyText(1000 + random() % 3000);
        userSets(编辑框_打乱原文本, toQString(source));
        find<QLineEdit>(编辑框_固定词个数)->setText(QStringLiteral("3"));
        find<QLineEdit>(编辑框_输出条数)->setText(QStringLiteral("300"));
        click(按钮_随机组词);
        waitForJob(按钮_随机组词);
        const QStringList words = shown(编辑框_随机组词文本).split(u'\n');
        // 300 words, each ending in "\n", split into 301 pieces, the last empty.
        ASSERT_EQ(words.size(), 301);  // and an empty last line
        for (int i = 0; i < 300; ++i) {
            const CodePoints word = toCodePoints(words[i]);
            ASSERT_EQ(word.size(), 3u) << i;
            // Every code point of every three-character word must occur somewhere in the source.
            for (char32_t c : word)
                ASSERT_NE(source.find(c), CodePoints::npos) << std::hex << static_cast<uint32_t>(c);
        }
    }

    void copyOnce() {
        const ControlName boxes[] = {编辑框_改后文本,     编辑框_插入文本改后文本,
                                     编辑框_打乱重排文本, 编辑框_随机组词文本,
                                     编辑框_备用框2,      编辑框_备用框8};
        const ControlName buttons[] = {按钮_复制改后文本, 按钮_复制插入文本改后文本,
                                       按钮_复制打乱文本, 按钮_复制随机组词,
                                       按钮_复制备用框2,  按钮_复制备用框8};
        const std::size_t pick = random() % std::size(boxes);
        // The two 备用框 boxes are filled with fresh text first, the last one with breaks; the four
        // result boxes are copied as earlier steps left them.
        if (pick >= 4) userSets(boxes[pick], toQString(anyText(500 + random() % 2000, pick == 5)));
        click(buttons[pick]);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown(boxes[pick])) << boxes[pick].utf8;
    }

    // A fixed seed makes every run draw the same sequence of operations and texts.
    std::mt19937 random{20261212};
};

TEST_F(LosslessText, EveryOperationKeepsEveryCharacter) {
    MessageCatcher noMessages;
    for (int step = 0; step < 24; ++step) {
        SCOPED_TRACE(step);
        switch (random() % 5) {
        case 0: replaceOnce(); break;
        case 1: insertPerLineOnce(); break;
        case 2: shuffleOnce(); break;
        case 3: wordsOnce(); break;
        default: copyOnce(); break;
        }
        // The loop stops at the first failure so later steps do not pile errors on it.
        if (::testing::Test::HasFailure()) break;
    }
    // After all that, a plain copy still gives back what the box holds.
    const QString mixed = QString::fromUtf8("价格：€100，拼音ǹḿ，部首⺁⺄，私用\xEE\x80\x80");
    userSets(编辑框_原文本, mixed);
    click(按钮_复制原文本);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), mixed);
    // Only the multi-text box's own explanation was shown.
    EXPECT_LE(noMessages.caught.size(), 1u);
}

TEST_F(LosslessText, ThreeThousandDistinctSyllablesShuffleWhole) {
    CodePoints korean;
    // 3000 consecutive syllables, all distinct and already in ascending order, so the sorted
    // shuffle must equal the source exactly.
    for (char32_t c = 0xAC00; c < 0xAC00 + 3000; ++c) korean += c;
    userSets(编辑框_打乱原文本, toQString(korean));
    click(按钮_打乱);
    waitForJob(按钮_打乱);
    CodePoints shuffled = shownCodePoints(编辑框_打乱重排文本);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_TRUE(shuffled == korean);
}

// A text with more distinct characters outside GBK than one operation can
// hold is refused with a message; nothing is changed. A copy of it needs no
// codes, and is made.
TEST_F(LosslessText, PastTheSupplyTheOperationSaysWhyAndChangesNothing) {
    CodePoints tooMany;
    // 7000 distinct characters outside GBK; the test expects this to exceed what one operation can
    // hold.
    for (char32_t c = 0xAC00; c < 0xAC00 + 7000; ++c) tooMany += c;
    userSets(编辑框_插入文本原文本, toQString(tooMany));
    userSets(编辑框_插入文本改后文本, QStringLiteral("earlier result"));
    MessageCatcher messages;
    click(按钮_插入文本);
    waitForJob(按钮_插入文本);
    // Exactly one message is expected, with this title and mentioning GBK, and the source box must
    // still hold the whole text.
    ASSERT_EQ(messages.caught.size(), 1u);
    EXPECT_EQ(messages.caught[0].title, QStringLiteral("提示信息"));
    EXPECT_TRUE(messages.caught[0].text.contains(QStringLiteral("GBK")));
    EXPECT_EQ(shown(编辑框_插入文本原文本), toQString(tooMany));

    userSets(编辑框_原文本, toQString(tooMany));
    click(按钮_复制原文本);
    // The copy of the same text must add no message and give the text back whole.
    EXPECT_EQ(messages.caught.size(), 1u);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), toQString(tooMany));
    EXPECT_EQ(shown(编辑框_原文本), toQString(tooMany));
}

}  // namespace
}  // namespace nalvic
