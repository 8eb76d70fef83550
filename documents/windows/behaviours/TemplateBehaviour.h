#pragma once
// The returns' template (the sales and purchase returns): the number of the
// sale or purchase the goods came from, typed beside the party, brings that
// document onto the screen as the return's start, by "&?" in New and Edit or
// by Enter in the box. Each line taken over passes the checks a typed line
// passes; the template itself is never written to. The charges and the
// cash follow the lines kept to be returned, not the whole document: the
// document's discount and expense each in the share of the kept lines'
// amount, and the cash the refund, until the clerk types them, never more
// than the sale took (TakenOverSale).

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

#include "documents/TakenOverSale.h"

#include <QString>
#include <optional>

struct ShownLine;

class TemplateBehaviour : public ScreenBehaviour
{
public:
    TemplateBehaviour(EntryScreen &screen, Behaviour::TemplateOf declared);

    QList<QWidget *> ownKeys() const override;
    void entryOpened(bool open) override;
    bool enterPressed(QWidget *box) override;
    void numberAsked() override;
    void wire() override;
    void cleared() override;
    void newDocument() override;
    void documentShown() override;
    void totalsChanged() override;

private:
    QLineEdit *numberBox() const;
    // The template of the number typed, in place of the lines and the party entered so far.
    void take();
    // Why a line of the template may not join the grid as a typed one could
    // not (its check, a second line of the product, the stock); empty: it may.
    QString lineRefusal(const ShownLine &line, const QList<ShownLine> &taken);

    // The charges and cash as the kept lines give them, where the clerk has not typed them.
    void follow();
    // No sale is taken over any more.
    void letGo();

    Behaviour::TemplateOf m_declared;
    // The document taken over.
    std::optional<TakenOverSale> m_taken;
};
