#pragma once
// Maintenance window to try the text scrambler by hand: one box takes a
// text, "DECRUPTION" scrambles it at width 20, "CRUPTION" unscrambles it.
// Reads and writes nothing in the books. No command opens it.

#include <QWidget>

class QLineEdit;
class QPushButton;

class frm_Cruption : public QWidget
{
    Q_OBJECT
public:
    explicit frm_Cruption(QWidget *parent = nullptr);

    QLineEdit *textBox() const { return m_text; }
    QLineEdit *resultBox() const { return m_result; }
    QPushButton *scrambleButton() const { return m_scramble; }
    QPushButton *unscrambleButton() const { return m_unscramble; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void activated();

    bool m_hooked = false;
    QLineEdit *m_text = nullptr;
    QLineEdit *m_result = nullptr;
    QPushButton *m_scramble = nullptr;
    QPushButton *m_unscramble = nullptr;
};
