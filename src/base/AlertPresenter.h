#pragma once

#include <functional>
#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>

namespace fw {

enum class AlertStyle
{
    informational,
    warning,
    critical
};

// A modal alert: a message, an informative text under it and the buttons in order, the first being the
// default. Texts are shown as given; callers localise them.
struct AlertRequest
{
    QString messageText;
    QString informativeText;
    QStringList buttons;
    AlertStyle style = AlertStyle::informational;
};

// Shows modal alerts. The application installs one (a QMessageBox in the GUI library) at launch; tests
// install a ScriptedAlertPresenter.
//
// Only an asynchronous form exists on purpose: the answer arrives through a completion (or a co_await),
// never through a nested event loop, so no code waits in an exec() while timers, replies and other
// coroutines of the main thread keep running underneath it.
class AlertPresenter
{
public:
    // The answer of an alert that could not be shown (no presenter installed).
    static constexpr int kNotShown = -1;
    // Receives the index of the button the user chose, or kNotShown.
    using Completion = std::function<void(int buttonIndex)>;

    virtual ~AlertPresenter();

    // Shows `request` and returns at once; `completion` runs on the main thread after the alert closed,
    // never before present() has returned. Called on the main thread.
    virtual void present(const AlertRequest& request, Completion completion) = 0;

    // The installed presenter, or nullptr.
    static AlertPresenter* shared();
    // Installs the application's presenter (nullptr removes it). The caller keeps ownership.
    static void setShared(AlertPresenter* presenter);

    // Shows `request` through the installed presenter, on the main thread (a call from another thread is
    // moved there). Without a presenter, the alert is logged as not shown and `completion` receives
    // kNotShown in a later turn of the main thread's event loop.
    static void show(const AlertRequest& request, Completion completion = {});
    // The same for coroutines: co_await AlertPresenter::ask(request) gives the button index.
    static QCoro::Task<int> ask(AlertRequest request);
};

} // namespace fw
