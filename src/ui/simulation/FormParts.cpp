// Pieces the simulation's forms share.
#include "ui/simulation/FormParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Services.h"
#include "ui/TextCodec.h"

namespace ui {

namespace {

constexpr int kTabColumns = 8;
constexpr int kListingPointSize = 10;

// The characters of the listings: when they all take the same room, blanks
// line the figures up under their headings.
constexpr char16_t kListingCharacters[] = u" 0123456789.-:,()\"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Measured, since the font's own flag says fixed pitch of fewer fonts than
// line up (a mono font with a few wide symbols is flagged proportional).
bool EvenlySpaced(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal pitch = metrics.horizontalAdvance(QChar(u'0'));
    if (pitch <= 0)
        return false;
    for (const char16_t c : std::u16string_view(kListingCharacters))
        if (std::abs(metrics.horizontalAdvance(QChar(c)) - pitch) > 0.01)
            return false;
    return true;
}

QFont InPointSize(QFont font)
{
    font.setPointSize(kListingPointSize);
    return font;
}

// The desktop's fixed font when it is evenly spaced; else the machine's
// monospace family, else the first family that is; the desktop's as a last resort.
QFont FindListingFont()
{
    const QFont desktop = InPointSize(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (EvenlySpaced(desktop))
        return desktop;
    QFont monospace = desktop;
    monospace.setFamilies({"monospace"});
    monospace.setStyleHint(QFont::TypeWriter);
    if (EvenlySpaced(monospace))
        return monospace;
    QStringList families = QFontDatabase::families();
    // Those that say they are fixed pitch first; the order stays the database's.
    std::stable_partition(families.begin(), families.end(),
                          [](const QString& family) { return QFontDatabase::isFixedPitch(family); });
    for (const QString& family : families) {
        const QFont font = InPointSize(QFont(family));
        if (EvenlySpaced(font))
            return font;
    }
    return desktop;
}

} // namespace

QFont ListingFont()
{
    // Looked for once: the families of the machine do not change while it runs.
    // Kept as text, as a font must not outlive the application.
    static const QString description = FindListingFont().toString();
    QFont font;
    font.fromString(description);
    return font;
}

void PrepareModal(QDialog& dialog, const char* caption)
{
    dialog.setWindowTitle(QString::fromUtf8(caption));
    dialog.setWindowModality(Qt::ApplicationModal);
}

QDialogButtonBox* NewClosingButtons(QDialog& dialog, const char* acceptText, const char* rejectText)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    // Buttons of our own, so that no platform theme renames them.
    auto* accept = buttons->addButton(QString::fromUtf8(acceptText), QDialogButtonBox::AcceptRole);
    accept->setDefault(true);
    // With a null text there is no rejecting button, yet Escape and the close box still reject
    // through QDialog itself.
    if (rejectText) {
        buttons->addButton(QString::fromUtf8(rejectText), QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    }
    return buttons;
}

int FieldWidth(const QLineEdit& field, int columns)
{
    const QFontMetrics metrics = field.fontMetrics();
    const int average = metrics.averageCharWidth();
    const int text = metrics.horizontalAdvance(field.text()) + 2 * average;
    // With an average of 7 pixels and 32 columns, a 300-pixel text gives max(314, 224) = 314,
    // inside the limits of 140 and 560. A 700-pixel text is held to 560.
    return std::clamp(std::max(text, columns * average), 20 * average, 80 * average);
}

QString ExpandTabs(const QString& text)
{
    QString expanded;
    expanded.reserve(text.size() + 4 * kTabColumns);
    for (const QChar c : text) {
        if (c == u'\t') {
            // At length 3 the stop is (0 + 1) * 8 = 8, so five spaces are added; at length 8 it is
            // 16, so a tab on a stop still adds eight. Length counts QChars, not glyphs.
            const auto stop = (expanded.size() / kTabColumns + 1) * kTabColumns;
            expanded.append(QString(stop - expanded.size(), u' '));
        } else {
            expanded.append(c);
        }
    }
    return expanded;
}

QListWidget* NewListing(QWidget* parent, const std::vector<std::string>& lines)
{
    auto* list = new QListWidget(parent);
    list->setObjectName("listing");
    const QFont font = ListingFont();
    list->setFont(font);
    // Each row as wide as its line: a long name widens the list, never cut.
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const std::string& line : lines)
        list->addItem(ExpandTabs(ToQt(line)));
    // Room for the widest heading of the summaries and a screenful of lines.
    const QFontMetrics metrics(font);
    list->setMinimumSize(metrics.horizontalAdvance(QString(66, u'0')) + list->verticalScrollBar()->sizeHint().width() +
                             2 * list->frameWidth() + 8,
                         metrics.lineSpacing() * 18);
    return list;
}

std::string EditedBytes(const std::string& shown, const QString& now)
{
    // The shown bytes are decoded again for the comparison, so an edit that is typed and then
    // undone still returns them. A real change re-encodes the whole text, not just the altered
    // part.
    return now == ToQt(shown) ? shown : FromQt(now);
}

int Answer(int dialogResult)
{
    // Every result other than Accepted counts as a cancel.
    return dialogResult == QDialog::Accepted ? AnswerOk : AnswerCancel;
}

} // namespace ui
