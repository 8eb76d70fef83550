/*
 * Turns the behaviours a document kind declares into the objects that carry them out. forKind
 * walks the kind's list and visits each declaration with Maker, whose overload for that type
 * builds the matching class from the screen and the declaration. The objects keep a reference to
 * the screen, so it must outlive them. onButtonBeside serves them later, from their wire(), to tie
 * a header button to their work.
 */
#include "ScreenBehaviour.h"

#include "PendingBillsBehaviour.h"
#include "PercentDiscountBehaviour.h"
#include "PullsPendingBillBehaviour.h"
#include "CustomerReferenceBehaviour.h"
#include "RecallBehaviour.h"
#include "CopiesLinesBehaviour.h"
#include "ShelfLoadBehaviour.h"
#include "TemplateBehaviour.h"
#include "PackRateLeadsToAmountBehaviour.h"
#include "PartyCodeAsNumberBehaviour.h"
#include "documents/windows/EntryScreen.h"

#include <QPushButton>

namespace {

// One class for each declaration.
struct Maker
{
    EntryScreen &screen;
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::PercentDiscount &d) const
    {
        return std::make_unique<PercentDiscountBehaviour>(screen, d);
    }
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::ShelfLoad &d) const
    {
        return std::make_unique<ShelfLoadBehaviour>(screen, d);
    }
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::CopiesLines &d) const
    {
        return std::make_unique<CopiesLinesBehaviour>(screen, d);
    }
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::Recall &d) const
    {
        return std::make_unique<RecallBehaviour>(screen, d);
    }
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::CustomerReference &d) const
    {
        return std::make_unique<CustomerReferenceBehaviour>(screen, d);
    }
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::PendingBills &d) const
    {
        return std::make_unique<PendingBillsBehaviour>(screen, d);
    }
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::PullsPendingBill &d) const
    {
        return std::make_unique<PullsPendingBillBehaviour>(screen, d);
    }
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::TemplateOf &d) const
    {
        return std::make_unique<TemplateBehaviour>(screen, d);
    }
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::PackRateLeadsToAmount &d) const
    {
        return std::make_unique<PackRateLeadsToAmountBehaviour>(screen, d);
    }
    std::unique_ptr<ScreenBehaviour> operator()(const Behaviour::PartyCodeAsNumber &d) const
    {
        return std::make_unique<PartyCodeAsNumberBehaviour>(screen, d);
    }
};

} // namespace

std::vector<std::unique_ptr<ScreenBehaviour>> ScreenBehaviour::forKind(EntryScreen &screen)
{
    std::vector<std::unique_ptr<ScreenBehaviour>> out;
    // std::visit needs an overload for every type DocumentBehaviour can hold, so a new declaration
    // must get its own in Maker before this compiles. A kind that declares nothing gives an empty
    // vector.
    for (const DocumentBehaviour &b : screen.kind().behaviours) out.push_back(std::visit(Maker{screen}, b));
    return out;
}

void ScreenBehaviour::onButtonBeside(const QString &box, const std::function<void()> &work)
{
    const HeaderField *f = m_screen.kind().headerField(box);
    // A kind without this box, or whose box names no button, is left unwired without a message, so
    // a behaviour may call this unconditionally.
    if (!f || f->button.isEmpty()) return;
    // The button is looked up by object name among the widget's descendants, so it must exist
    // before wire() runs. The connection lasts as long as the widget, not the behaviour: work that
    // captures the behaviour needs it alive until then. A second call for the same box would run
    // the work twice a click.
    if (auto *button = m_screen.widget()->findChild<QPushButton *>(f->button)) QObject::connect(button, &QPushButton::clicked, m_screen.widget(), work);
}
