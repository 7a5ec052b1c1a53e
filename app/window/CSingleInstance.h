#pragma once

#include <QObject>

#include <memory>

class QLocalServer;

// One running copy per user for book files: a copy started with a file
// hands the file to the running copy and ends; the running copy receives it
// through FileHandedOver.
class CSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstance(const QString& name = DefaultName(), QObject* parent = nullptr);
    ~CSingleInstance() override;

    // The lock name, made unique per user.
    static QString DefaultName();

    // Hands `file` (made absolute) to a running copy. Returns true when one
    // took it; otherwise this copy becomes the one that listens.
    bool HandOverOrListen(const QString& file);
    bool IsListening() const;

Q_SIGNALS:
    void FileHandedOver(const QString& file, qint64 senderProcess);

private:
    void ReadConnection();

    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};
