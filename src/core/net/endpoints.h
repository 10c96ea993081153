#pragma once

#include <QString>

// The outside servers the app talks to.
enum class Endpoint {
    WebDictionary,  // dictionary pages
    FreeDictionary, // free dictionary JSON service
    SpeechServer,   // locally run speech synthesis
    StorageFirst,   // audio storage for users in Iran
    StorageSecond,  // audio storage for everybody else
};

// Each server is a constant of the app. Tests point one at a loopback server;
// the test fixture puts them all back between tests.
class Endpoints {
public:
    Endpoints() = delete;
    // The override when one is set, else the built-in address.
    static QString url(Endpoint endpoint);
    static QString builtIn(Endpoint endpoint);
    // An empty url restores the built-in address.
    static void set(Endpoint endpoint, const QString &url);
    static void reset();
};
