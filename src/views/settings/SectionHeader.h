#pragma once

#include <QLabel>

namespace fw {

// The heading of a group of rows on a settings page ("General", "Support", ...): small grey letters,
// standing a little in from the leading edge, with a gap below them. Shows its key in the interface
// language.
class SectionHeader final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionHeader)

public:
    // `key`: a key of the translation tables, marked with fw::trNoop by the caller.
    explicit SectionHeader(const char* key, QWidget* parent = nullptr);
    ~SectionHeader() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    const char* m_key;
};

} // namespace fw
