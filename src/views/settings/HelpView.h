#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>

namespace fw {

class Deployment;

// The settings window's "How to use" page (PageType::help): six links in three titled groups, each a
// whole-row button that opens its document in the user's browser: the guide, the questions and answers
// of the documentation site and two of its articles, the page where a purchase is reported for a refund,
// and the contact page. The documentation site and the refund page are the deployment's.
class HelpView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpView)

public:
    struct Link
    {
        const char* title;
        QUrl address;
    };
    struct Section
    {
        const char* header;
        QList<Link> links;
    };

    // The groups and their links, in the order shown, with the addresses of `deployment`.
    static QList<Section> sections(const Deployment& deployment);

    explicit HelpView(QWidget* parent = nullptr);
    ~HelpView() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};

} // namespace fw
