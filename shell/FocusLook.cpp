#include "FocusLook.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

namespace {
const char *kInstalled = "rb_focusLook";

bool drawsCellOrTab(const QWidget *widget)
{
    if (!widget) return false;
    if (qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QTabBar *>(widget)) return true;
    // A view paints its cells on its viewport.
    return qobject_cast<const QAbstractItemView *>(widget->parentWidget()) != nullptr;
}
} // namespace

FocusLook::FocusLook(QStyle *base)
    : QProxyStyle(base)
{
}

QColor FocusLook::colour()
{
    // Deep crimson: dark on white, light green and yellow, and apart from the blue of a chosen row.
    return QColor(0xc0, 0x00, 0x50);
}

QString FocusLook::styleSheet()
{
    const QString c = colour().name();
    // Only the border is set. The one-line boxes, choice lists and number
    // boxes are ringed by the style itself (see drawPrimitive and
    // drawComplexControl): a style sheet rule on them would repaint them
    // from the application's palette and lose the green or yellow their
    // window gave them while they hold the keyboard.
    return QStringLiteral(
               "QPlainTextEdit:focus, QTextEdit:focus { border: 2px solid %1; border-radius: 2px; }\n"
               "QAbstractItemView:focus { border: 2px solid %1; }\n")
        .arg(c);
}

void FocusLook::ring(QPainter *painter, const QRect &rect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colour(), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

void FocusLook::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // Buttons and check boxes are drawn as the style draws them, in their
    // own colours, with the ring around them.
    if ((element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton) && (option->state & State_HasFocus))
        ring(painter, option->rect);
}

void FocusLook::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                   const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_ToolButton || control == CC_ComboBox || control == CC_SpinBox) && (option->state & State_HasFocus))
        ring(painter, option->rect);
}

void FocusLook::install()
{
    if (!qApp || qApp->property(kInstalled).toBool()) return;
    qApp->setProperty(kInstalled, true);
    QStyle *base = QStyleFactory::create(QApplication::style()->name());
    if (!base) base = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(new FocusLook(base));
    qApp->setStyleSheet(qApp->styleSheet() + QLatin1Char('\n') + styleSheet());
}

void FocusLook::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    // The current cell of a grid or a tree, and a tab: the style draws a thin
    // dotted ring, or none at all until a key was pressed.
    if (element == PE_FrameFocusRect && drawsCellOrTab(widget)) {
        ring(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A one-line box: its own colour first, the ring over its frame. A box
    // inside a number box or a choice list is ringed by its owner.
    if (element == PE_PanelLineEdit && (option->state & State_HasFocus) && widget
        && !qobject_cast<const QAbstractSpinBox *>(widget->parentWidget())
        && !qobject_cast<const QComboBox *>(widget->parentWidget()))
        ring(painter, option->rect);
}
