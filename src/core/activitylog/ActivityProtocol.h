#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

namespace corvena {

// The wire rules both programs share: one TCP connection per activity line, the station
// sends the challenge, the server answers, then the station sends its list of lines up to
// the end marker. Challenge and command line travel as raw bytes; station, user and
// messages as UTF-8.
namespace ActivityProtocol {

constexpr int kDefaultPort = 99;
inline constexpr char kCommandWord[] = "R_^_G_r1";
inline constexpr char kEndMarker[] = "L4@433^6g_+1";
inline constexpr char kNotLogged[] = "NOT LOGGED";
// The decoy interleaved with the command word; seven characters, no filler among them.
inline constexpr char kDecoyWord[] = "k9#Tq!m";
// Five filler bytes above 127, never part of a command or decoy word.
inline constexpr unsigned char kFillers[5] = {0xA7, 0xB6, 0xD8, 0xE5, 0xF3};
// A keyed station ends its messages with this line: "#proof " + hex HMAC.
inline constexpr char kProofPrefix[] = "#proof ";
// Connect and answer time-outs of the station's side.
constexpr int kConnectTimeoutMs = 3000;
constexpr int kAnswerTimeoutMs = 3000;
// After the marker, how long the station waits for the server to close.
constexpr int kCloseTimeoutMs = 5000;

bool IsFiller(unsigned char byte);

// One line on the wire: the text and CR LF.
QByteArray WireLine(const QByteArray& text);
// A received line: the text without its LF and without one CR before it.
QByteArray StripLineEnd(QByteArray line);

// Interleaves command and decoy word; a missing character is a random filler.
QByteArray ScrambleCommand(const QByteArray& command, const QByteArray& decoy,
                           QRandomGenerator* random = nullptr);
// Keeps the characters at even positions that are no filler.
QByteArray UnscrambleCommand(const QByteArray& line);

// 0 to 8 bytes (the sum of two draws of 0..4), each from 65 to 164.
QByteArray MakeChallenge(QRandomGenerator* random = nullptr);
// HMAC-SHA256 of the challenge keyed with the secret (empty: no secret); the first 8
// bytes as an unsigned big-endian number, in decimal.
QByteArray ChallengeAnswer(const QByteArray& challenge, const QByteArray& secret);
// The station's proof of what it sent: hex HMAC-SHA256 over challenge, station, user and
// messages, each ended by LF (no line holds an LF, so the joining is unambiguous).
QByteArray ProofLine(const QByteArray& secret, const QByteArray& challenge,
                     const QByteArray& station, const QByteArray& user,
                     const QList<QByteArray>& messages);
// True when `line` is the proof line for the rest, compared in constant time.
bool ProofHolds(const QByteArray& line, const QByteArray& secret, const QByteArray& challenge,
                const QByteArray& station, const QByteArray& user,
                const QList<QByteArray>& messages);

}  // namespace ActivityProtocol

}  // namespace corvena
