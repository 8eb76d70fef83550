#include "ShelfLoadBehaviour.h"

#include "documents/windows/EntryScreen.h"
#include "documents/windows/DocumentLinesModel.h"
#include "platform/ui/MessageService.h"
#include "shell/DataBoundList.h"

#include <QComboBox>

ShelfLoadBehaviour::ShelfLoadBehaviour(EntryScreen &screen, Behaviour::ShelfLoad declared)
    : ScreenBehaviour(screen), m_declared(std::move(declared))
{
}

void ShelfLoadBehaviour::wire()
{
    onButtonBeside(m_declared.categoryList, [this] { LoadStockedProducts(); });
}

void ShelfLoadBehaviour::LoadStockedProducts()
{
    EntryScreen &s = m_screen;
    if (s.mode() == DocumentMode::Browse) return;
    const HeaderField *category = s.kind().headerField(m_declared.categoryList);
    if (!category) return;
    auto *groups = qobject_cast<DataBoundList *>(s.headerControl(category->follows));
    const DocumentDraft d = s.draft();
    const auto chosenIn = [&d, &s](const QString &control) {
        const QVariant key = qobject_cast<DataBoundList *>(s.headerControl(control)) ? d.headerValues.value(control) : QVariant();
        return key.isValid() && !key.isNull() ? key : QVariant();
    };
    const QVariant group = chosenIn(category->follows);
    // Nothing is loaded and nothing changes, the stock type included: the
    // clerk chooses the group and loads again.
    if (!group.isValid()) {
        MessageService::instance().inform(s.widget(), QStringLiteral("Please Select A Valid Group to load its Products..."));
        if (groups && groups->isEnabled()) groups->setFocus();
        return;
    }
    const QVariant chosenCategory = chosenIn(category->control);
    QList<ShownLine> stocked;
    if (!s.guarded([&] { stocked = s.records().stockedProducts(group.toLongLong(), chosenCategory); })) return;
    // The lines typed so far give way to the shelf's. The totals follow
    // even when nothing qualified: an empty grid never shows the total of
    // the lines it had.
    s.lines()->setLines(stocked);
    s.CalculateTotals();
    if (box(QStringLiteral("Cbo_Type")) && !m_declared.stockType.isEmpty()) s.changeDraft([this](DocumentDraft &t) { t.type = m_declared.stockType; });
}
