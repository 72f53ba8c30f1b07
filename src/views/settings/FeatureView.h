#pragma once

#include <QWidget>

class QLabel;

namespace fw {

// One feature of the product description: its title in bold, its description below in the secondary
// colour. Both are keys shown in the interface language.
class FeatureView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeatureView)

public:
    // Keys of the translation tables, marked with fw::trNoop by the caller.
    FeatureView(const char* title, const char* description, QWidget* parent = nullptr);
    ~FeatureView() override;

    QString title() const;
    QString description() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    const char* m_titleKey;
    const char* m_descriptionKey;
    QLabel* m_title;
    QLabel* m_description;
};

} // namespace fw
