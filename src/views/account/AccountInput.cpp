/*
 * Applies the keyboard hints to a line edit and, for a secure one, masks the text and turns off
 * its context menu and dragging.
 */
#include "views/account/AccountInput.h"

#include <QLineEdit>

namespace fw {

void AccountInput::prepare(QLineEdit* field, bool secure)
{
    Qt::InputMethodHints hints = Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    if (secure) {
        field->setEchoMode(QLineEdit::Password);
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData;
        field->setContextMenuPolicy(Qt::NoContextMenu);
        field->setDragEnabled(false);
    }
    // Replaces the hints the field had before.
    field->setInputMethodHints(hints);
}

} // namespace fw
