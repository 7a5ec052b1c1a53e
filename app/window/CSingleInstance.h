#pragma once

#include <QObject>

#include <memory>

class QLocalServer;

// One running copy per user for book files: a copy started with a file
// hands the file to the running copy and ends; the running copy receives it
// through FileHandedOver. The socket lives in the user's runtime folder,
// which only the user can enter. A connection carries one message of
// bounded size, and only a few connections are served at once.
class CSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstance(const QString& name = DefaultName(), QObject* parent = nullptr);
    ~CSingleInstance() override;

    // The largest message and the most connections served at once; more
    // is dropped.
    static constexpr qint64 kMaxMessageBytes = 64 * 1024;
    static constexpr int kMaxConnections = 8;

    // The socket in the user's runtime folder.
    static QString DefaultName();

    // Hands `file` (made absolute) to a running copy. Returns true when one
    // took it; otherwise this copy becomes the one that listens. Without a
    // file, a copy that finds another one listening leaves it listening.
    bool HandOverOrListen(const QString& file);
    bool IsListening() const;

Q_SIGNALS:
    void FileHandedOver(const QString& file, qint64 senderProcess);

private:
    void ReadConnection();

    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
    int m_connections = 0;
};
