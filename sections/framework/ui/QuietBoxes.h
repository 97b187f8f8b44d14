#pragma once
// While a section is rated again on its own (it follows the air upstream)
// nobody is there to answer a box: each box asked for meanwhile is written
// to the log and takes its default answer. A refusal stays on the section's
// page and leaves the section uncalculated.

#include "core/AppHelpers.h"
#include "platform/MessageBox.h"

namespace qv {

class QuietBoxes {
public:
    explicit QuietBoxes(const QString &what)
        : m_previous(setMessageBoxHandler([what](const MessageBoxRequest &r) {
              WriteLogLine(what + QStringLiteral(": ") + r.text + QLatin1Char('\n'));
              return messageBoxDefaultAnswer(r.flags);
          }))
    {
    }
    ~QuietBoxes() { setMessageBoxHandler(m_previous); }
    QuietBoxes(const QuietBoxes &) = delete;
    QuietBoxes &operator=(const QuietBoxes &) = delete;

private:
    MessageBoxHandler m_previous;
};

} // namespace qv
