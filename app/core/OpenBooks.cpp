#include "app/core/OpenBooks.h"

#include "app/core/StringTable.h"

#include <QSettings>
#include <QStringList>

namespace {

const QString kKey = QStringLiteral("Settings/OpenBooks");

QList<int> ParseNumbers(const QStringList& words)
{
    QList<int> numbers;
    for (const QString& word : words) {
        bool ok = false;
        const int n = word.trimmed().toInt(&ok);
        if (ok)
            numbers.append(n);
    }
    return numbers;
}

} // namespace

QList<int> ReadOpenBooks(QSettings& settings)
{
    if (!settings.contains(kKey))
        return ParseNumbers(LoadString(3).split(u' ', Qt::SkipEmptyParts));
    const QVariant value = settings.value(kKey);
    return ParseNumbers(value.typeId() == QMetaType::QStringList ? value.toStringList()
                                                                  : QStringList{value.toString()});
}

void WriteOpenBooks(QSettings& settings, const QList<int>& books)
{
    QStringList words;
    for (int id : books)
        words.append(QString::number(id));
    settings.setValue(kKey, words);
}
