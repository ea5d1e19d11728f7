// Permission refusals in tests: root reads and writes any file, so a case
// that needs a refusal runs as an ordinary user for its length.
#pragma once

// While one lives, file permissions apply: a process running as root takes
// the effective user id of nobody (65534) and gets root back at the end;
// any other user is left as it is. The files the case uses must be open to
// that user (a scratch directory with mode 0777).
struct unprivileged {
    unprivileged();
    ~unprivileged();
    unprivileged(const unprivileged&) = delete;
    unprivileged& operator=(const unprivileged&) = delete;
    bool wasroot;
};
