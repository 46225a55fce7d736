// An HTTP server inside the test process, on 127.0.0.1 at a port the system
// picks: it records every request and answers each from its script, in
// order (the last answer repeats once the script runs out).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace balanzo::test {

struct ScriptedAnswer
{
    enum class Kind {
        Answer,   // status and body, after the delay
        Never,    // reads the request and says nothing
        CloseNow, // closes the connection as soon as the request is in
        Redirect, // 302 to the location
        Trickle,  // the body a byte per delay, never ending
        CutShort, // promises twice the body, sends it and closes
    };
    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    QByteArray location;

    static ScriptedAnswer ok(QByteArray body) { return failing(200, std::move(body)); }
    // Any status (named for what the tests use it for).
    static ScriptedAnswer failing(int code, QByteArray body)
    {
        ScriptedAnswer answer;
        answer.status = code;
        answer.body = std::move(body);
        return answer;
    }
    static ScriptedAnswer late(QByteArray body, int delayMs)
    {
        ScriptedAnswer answer = ok(std::move(body));
        answer.delayMs = delayMs;
        return answer;
    }
    static ScriptedAnswer of(Kind kind, int delayMs = 0)
    {
        ScriptedAnswer answer;
        answer.kind = kind;
        answer.delayMs = delayMs;
        return answer;
    }
    static ScriptedAnswer redirect(QByteArray location)
    {
        ScriptedAnswer answer = of(Kind::Redirect);
        answer.location = std::move(location);
        return answer;
    }
};

struct RecordedRequest
{
    QByteArray method;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
    // The form's fields as "name=value", each decoded on its own.
    QStringList formFields() const;
};

class ScriptedServer : public QObject
{
public:
    ScriptedServer();
    ~ScriptedServer() override;

    // The answers from the next request on, the first of them first.
    void script(QList<ScriptedAnswer> answers)
    {
        m_script = std::move(answers);
        m_answered = 0;
    }
    QUrl url() const;
    const QList<RecordedRequest> &requests() const { return m_requests; }
    // Connections accepted, whether a request came or not.
    int connections() const { return m_connections; }

private:
    void accept();
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const ScriptedAnswer &answer);
    ScriptedAnswer next();

    QTcpServer *m_server;
    QList<ScriptedAnswer> m_script;
    QList<RecordedRequest> m_requests;
    int m_answered = 0;
    int m_connections = 0;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace balanzo::test
