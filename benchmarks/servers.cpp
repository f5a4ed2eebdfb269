// The two servers under a full load: the room service relaying fifty full rooms on one core and two thousand on
// eight, and the back-end answering friends polls with a hundred thousand accounts on its books.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <thread>

#include "benchmark.h"
#include "engine/base/text.h"
#include "playing.h"
#include "protocol/backend/request_frame.h"
#include "protocol/backend/wire_names.h"
#include "protocol/realtime/transport.h"
#include "server/backend/players/accounts.h"
#include "server/rooms/room_service.h"
#include "server/server.h"
#include "support/signed_requests.h"
#include "support/test_folders.h"
#include "support/test_stores.h"

namespace quenzo {
namespace {

using namespace protocol;
using SteadyClock = std::chrono::steady_clock;

constexpr int kRoomSize = 10;
constexpr int kMostServices = 8;
constexpr int kUnfinishedPlacesOfOneAddress = 512;
// As a game sends: the states of its views ten times a second, and a call now and then.
constexpr double kStateSeconds = 0.1;
constexpr int kStatesPerCall = 3;
constexpr double kSettleSeconds = 2;
constexpr double kMeasureSeconds = 6;
// Two thousand rooms relay some 1.8 million messages a second.
constexpr size_t kMostSamples = 12'000'000;

double Now() {
  return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count();
}

// What the client processes found, in memory that they share with the parent: each message's delay, in
// milliseconds, from its sending to its reading and to its arrival in the receiver's socket, where it waits for the
// client process to come to it.
struct Samples {
  // What each room service's socket has sent and read, as the service last told it.
  struct Datagrams {
    std::atomic<uint64_t> sent, sentBytes, sendCalls, received, receiveCalls;
  } services[kMostServices];
  std::atomic<size_t> count;
  std::atomic<int> readyProcesses;
  // Set once every client process is ready: none sends its players' states before.
  std::atomic<bool> playing;
  std::atomic<bool> measuring;
  float delays[kMostSamples];
  float toSocket[kMostSamples];
};

struct RelayClient {
  std::unique_ptr<Transport> transport;
  int player = 0;
  bool connected = false;
  bool joined = false;
  // When the process last polled it.
  double polledAt = 0;
};

void Record(Samples& samples, double sentAt, std::optional<double> arrivedAt) {
  if (!samples.measuring) return;
  const size_t index = samples.count++;
  if (index >= kMostSamples) return;
  const double now = Now();
  samples.delays[index] = static_cast<float>((now - sentAt) * 1000);
  samples.toSocket[index] = static_cast<float>((std::min(arrivedAt.value_or(now), now) - sentAt) * 1000);
}

void Receive(RelayClient& client, Samples& samples) {
  std::vector<TransportEvent> events = client.transport->Poll();
  // The last datagram's arrival: where a poll reads several, the earlier ones' wait is counted as the service's.
  const std::optional<double> arrivedAt = client.transport->lastArrival();
  for (TransportEvent& event : events) {
    // A game greets the service as soon as it is connected, and is let in as it does.
    if (event.kind == TransportEvent::Kind::Connected) {
      client.connected = true;
      client.transport->Send(Transport::kServer, Hello{.gameVersion = "1"});
    }
    if (event.kind != TransportEvent::Kind::Received) continue;
    if (const auto* joined = std::get_if<JoinedRoom>(&event.message)) {
      client.player = joined->localPlayer;
      client.joined = true;
    } else if (const auto* states = std::get_if<States>(&event.message)) {
      for (const ViewState& state : states->states) {
        if (!state.values.empty()) Record(samples, std::get<double>(state.values.front()), arrivedAt);
      }
    } else if (const auto* call = std::get_if<Call>(&event.message)) {
      if (!call->arguments.empty()) Record(samples, std::get<double>(call->arguments.front()), arrivedAt);
    }
  }
}

// Plays its rooms' players until the parent has what it needs.
[[noreturn]] void PlayRooms(uint16_t port, int process, int roomsPerProcess, Samples& samples) {
  std::vector<RelayClient> clients(roomsPerProcess * kRoomSize);
  // In small waves, as players arrive, so that no connect waits long enough to be given up.
  constexpr size_t kWave = 25;
  for (size_t first = 0; first < clients.size(); first += kWave) {
    const size_t end = std::min(clients.size(), first + kWave);
    for (size_t i = first; i < end; ++i) {
      clients[i].transport = Transport::Connect("127.0.0.1", port, "127.0.0.1");
      clients[i].transport->StampArrivals();
    }
    const double patience = Now() + 20;
    while (!std::all_of(clients.begin() + first, clients.begin() + end, [](auto& c) { return c.connected; })) {
      if (Now() > patience) {
        fmt::print(stderr, "{} of {} clients connected in time\n", first, clients.size());
        _exit(2);
      }
      for (size_t i = 0; i < end; ++i) {
        Receive(clients[i], samples);
        clients[i].transport->Flush();
      }
    }
  }
  // The process sleeps until a packet comes, and then polls only the clients that it came to, so that what it
  // measures is the room service's delay rather than its own turn over hundreds of sockets; every client is polled
  // twenty times a second all the same, for the transport's own resends and heartbeats, which a second's silence
  // would miss; a hundred times a second took a tenth more of the clients' processor time.
  constexpr double kFullPollSeconds = 0.05;
  std::vector<Transport*> transports;
  for (RelayClient& client : clients) {
    transports.push_back(client.transport.get());
  }
  Transport::Group group(transports);
  double nextFullPoll = 0;
  // A client that its packets have woken since the last round is not polled again in it: most are, many times a
  // second.
  const auto poll = [&](RelayClient& client, double now) {
    Receive(client, samples);
    client.transport->Flush();
    client.polledAt = now;
  };
  const auto pollUntil = [&](double until) {
    if (const double now = Now(); now >= nextFullPoll) {
      nextFullPoll = now + kFullPollSeconds;
      for (RelayClient& client : clients) {
        if (now - client.polledAt >= kFullPollSeconds) poll(client, now);
      }
    }
    const std::vector<size_t> ready = group.Wait(std::min(until, nextFullPoll) - Now());
    const double now = Now();
    for (const size_t index : ready) {
      poll(clients[index], now);
    }
  };
  const auto awaitAll = [&](auto done) {
    const double patience = Now() + 45;
    while (!std::ranges::all_of(clients, done)) {
      if (Now() > patience) {
        fmt::print(stderr, "{} of {} clients were ready in time\n", std::ranges::count_if(clients, done),
                   clients.size());
        _exit(2);
      }
      pollUntil(nextFullPoll);
    }
  };
  // The first of each room makes it, and the others join once it is there.
  for (int room = 0; room < roomsPerProcess; ++room) {
    const std::string name = fmt::format("Room {}-{}", process, room);
    clients[room * kRoomSize].transport->Send(Transport::kServer,
                                              CreateRoom{.room = {.name = name, .maxPlayers = kRoomSize}});
  }
  awaitAll([&](const RelayClient& client) { return (&client - clients.data()) % kRoomSize != 0 || client.joined; });
  for (int room = 0; room < roomsPerProcess; ++room) {
    for (int seat = 1; seat < kRoomSize; ++seat) {
      clients[room * kRoomSize + seat].transport->Send(Transport::kServer,
                                                       JoinRoom{.name = fmt::format("Room {}-{}", process, room)});
    }
  }
  awaitAll([](const RelayClient& client) { return client.joined; });
  ++samples.readyProcesses;
  // The rooms that have filled wait for the others: their states would load the services while the others' players
  // still join, and on a busy machine keep those from joining at all.
  while (!samples.playing) {
    pollUntil(nextFullPoll);
  }

  // Each client sends on its own beat, spread over the interval, in turn: the beats keep their order, so the next
  // to send is always the one after the last, and a turn looks at no other client. A process that has fallen behind
  // sends each client's state once before it reads again.
  std::vector<double> nextSend(clients.size());
  std::vector<int> sent(clients.size());
  for (size_t i = 0; i < clients.size(); ++i) {
    nextSend[i] = Now() + kStateSeconds * static_cast<double>(i) / static_cast<double>(clients.size());
  }
  size_t turn = 0;
  while (true) {
    const double now = Now();
    for (size_t count = 0; count < clients.size() && now >= nextSend[turn];
         ++count, turn = (turn + 1) % clients.size()) {
      RelayClient& client = clients[turn];
      nextSend[turn] += kStateSeconds;
      const int view = client.player * 1000 + 1;
      if (++sent[turn] % kStatesPerCall == 0) {
        client.transport->Send(Transport::kServer, Call{.view = view, .method = "Shot", .arguments = {Now()}});
      } else {
        client.transport->Send(Transport::kServer,
                               States{.states = {{view, {Now(), Vector3(1, 2, 3), Quaternion::identity}}}});
      }
      client.transport->Flush();
    }
    pollUntil(std::min(nextSend[turn], Now() + kFullPollSeconds));
  }
}

// Keeps the client processes off the cores of the first `count` room services, where there are cores enough.
void AvoidCores(int count) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof(allowed), &allowed);
  if (CPU_COUNT(&allowed) <= count) return;
  for (int core = 0, seen = 0; core < CPU_SETSIZE && seen < count; ++core) {
    if (!CPU_ISSET(core, &allowed)) continue;
    CPU_CLR(core, &allowed);
    ++seen;
  }
  sched_setaffinity(0, sizeof(allowed), &allowed);
}

// A room service alone on a core of its own, the `index`th of those this process may use.
[[noreturn]] void Serve(int portPipe, int index, int players, Samples::Datagrams& counts) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof(allowed), &allowed);
  int core = 0;
  for (int seen = -1; core < CPU_SETSIZE; ++core) {
    if (CPU_ISSET(core, &allowed) && ++seen == index) break;
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(core, &one);
  sched_setaffinity(0, sizeof(one), &one);
  // Its clients all come from one address, a client process's hundreds connecting within moments, where a real
  // service's players come from many: they may all be connecting at once.
  server::RoomService rooms({.port = 0,
                             .maxClients = players + 10,
                             .clientsPerAddress = players + 10,
                             .unfinishedPlaces = kUnfinishedPlacesOfOneAddress});
  const uint16_t port = rooms.port();
  if (write(portPipe, &port, sizeof(port)) != sizeof(port)) _exit(1);
  rooms.Start();
  while (true) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Transport::SocketCalls calls = rooms.load().datagrams;
    counts.sent = calls.sent;
    counts.sentBytes = calls.sentBytes;
    counts.sendCalls = calls.sendCalls;
    counts.received = calls.received;
    counts.receiveCalls = calls.receiveCalls;
  }
}

// The processor time that a process has had, user and system, in seconds.
double ProcessorSeconds(pid_t process) {
  FILE* file = std::fopen(fmt::format("/proc/{}/stat", process).c_str(), "r");
  if (!file) return 0;
  char line[1024] = {};
  const size_t length = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  // The fields after the command's name, which is in parentheses and may hold anything: utime and stime are the
  // twelfth and thirteenth of them.
  const char* rest = std::strrchr(line, ')');
  if (!rest || length == 0) return 0;
  unsigned long long user = 0, system = 0;
  if (std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2) return 0;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The time that a process's threads have spent ready to run and waiting for a core, in seconds.
double WaitingSeconds(pid_t process) {
  double seconds = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", process), error)) {
    FILE* file = std::fopen((task.path() / "schedstat").c_str(), "r");
    if (!file) continue;
    unsigned long long running = 0, waiting = 0;
    if (std::fscanf(file, "%llu %llu", &running, &waiting) == 2) seconds += static_cast<double>(waiting) * 1e-9;
    std::fclose(file);
  }
  return seconds;
}

double WaitingSeconds(std::span<const pid_t> processes) {
  double seconds = 0;
  for (const pid_t process : processes) {
    seconds += WaitingSeconds(process);
  }
  return seconds;
}

double ProcessorSeconds(std::span<const pid_t> processes) {
  double seconds = 0;
  for (const pid_t process : processes) {
    seconds += ProcessorSeconds(process);
  }
  return seconds;
}

// The datagrams that the machine's UDP sockets have dropped for want of room in their receive buffers, all of them:
// those of anything else running meanwhile count as well.
long long DroppedDatagrams() {
  FILE* file = std::fopen("/proc/net/snmp", "r");
  if (!file) return 0;
  char names[1024] = {};
  char values[1024] = {};
  long long dropped = 0;
  while (std::fgets(names, sizeof names, file) && std::fgets(values, sizeof values, file)) {
    if (std::strncmp(names, "Udp:", 4) != 0) continue;
    const std::vector<std::string> keys = Text::SplitAny(names, Text::kWhiteSpace, Text::Empty::Remove);
    const std::vector<std::string> counts = Text::SplitAny(values, Text::kWhiteSpace, Text::Empty::Remove);
    for (size_t i = 0; i < keys.size() && i < counts.size(); ++i) {
      if (keys[i] == "RcvbufErrors") dropped = std::atoll(counts[i].c_str());
    }
    break;
  }
  std::fclose(file);
  return dropped;
}

// The kernel's own cost for a room service's datagrams, with nothing of ours around them: a process on a core of its
// own sends `perSecond` datagrams of `bytes` from one socket to `receivers` sockets that another process drains, a
// millisecond's worth at a time in calls of `perCall`, and counts its processor time for each datagram, in
// microseconds.
constexpr double kBareSeconds = 3;

int UdpSocket(sockaddr_in& address) {
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  address = {.sin_family = AF_INET, .sin_port = 0, .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
  socklen_t length = sizeof address;
  if (socket < 0 || bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("no UDP socket");
  }
  return socket;
}

[[noreturn]] void Drain(std::span<const int> sockets) {
  const int set = epoll_create1(EPOLL_CLOEXEC);
  for (size_t i = 0; i < sockets.size(); ++i) {
    epoll_event wanted{.events = EPOLLIN, .data = {.u64 = i}};
    epoll_ctl(set, EPOLL_CTL_ADD, sockets[i], &wanted);
  }
  constexpr int kBatch = 16;
  constexpr size_t kSlot = 2048;
  std::vector<uint8_t> buffers(kBatch * kSlot);
  std::vector<iovec> parts(kBatch);
  std::vector<mmsghdr> headers(kBatch);
  for (size_t i = 0; i < kBatch; ++i) {
    parts[i] = {.iov_base = buffers.data() + i * kSlot, .iov_len = kSlot};
    headers[i].msg_hdr = {};
    headers[i].msg_hdr.msg_iov = &parts[i];
    headers[i].msg_hdr.msg_iovlen = 1;
  }
  epoll_event ready[256];
  while (true) {
    const int count = epoll_wait(set, ready, 256, -1);
    for (int i = 0; i < count; ++i) {
      while (recvmmsg(sockets[ready[i].data.u64], headers.data(), kBatch, MSG_DONTWAIT, nullptr) == kBatch) {
      }
    }
  }
}

[[noreturn]] void SendBare(int resultPipe, std::span<const sockaddr_in> receivers, int perSecond, size_t bytes,
                           int perCall) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof(allowed), &allowed);
  for (int core = 0; core < CPU_SETSIZE; ++core) {
    if (!CPU_ISSET(core, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    sched_setaffinity(0, sizeof(one), &one);
    break;
  }
  sockaddr_in own{};
  const int sender = UdpSocket(own);
  const int perMillisecond = std::max(1, perSecond / 1000);
  const std::vector<uint8_t> datagram(bytes, 0x5a);
  std::vector<iovec> parts(static_cast<size_t>(perMillisecond));
  std::vector<mmsghdr> headers(static_cast<size_t>(perMillisecond));
  size_t next = 0;
  timespec started{}, ended{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &started);
  long long sent = 0;
  const double end = Now() + kBareSeconds;
  for (double tick = Now(); tick < end; tick += 0.001) {
    for (size_t i = 0; i < parts.size(); ++i) {
      parts[i] = {.iov_base = const_cast<uint8_t*>(datagram.data()), .iov_len = datagram.size()};
      headers[i].msg_hdr = {};
      headers[i].msg_hdr.msg_name = const_cast<sockaddr_in*>(&receivers[next]);
      headers[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
      headers[i].msg_hdr.msg_iov = &parts[i];
      headers[i].msg_hdr.msg_iovlen = 1;
      next = (next + 1) % receivers.size();
    }
    for (int at = 0; at < perMillisecond; at += perCall) {
      if (perCall == 1) {
        sent += sendmsg(sender, &headers[at].msg_hdr, 0) >= 0;
      } else {
        sent += std::max(0, sendmmsg(sender, headers.data() + at, std::min(perCall, perMillisecond - at), 0));
      }
    }
    const double wait = tick + 0.001 - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ended);
  const double seconds =
      static_cast<double>(ended.tv_sec - started.tv_sec) + static_cast<double>(ended.tv_nsec - started.tv_nsec) * 1e-9;
  const double micros = sent > 0 ? seconds * 1e6 / static_cast<double>(sent) : 0;
  if (write(resultPipe, &micros, sizeof micros) != sizeof micros) _exit(1);
  _exit(0);
}

double BareSendMicroseconds(int receivers, int perSecond, size_t bytes, int perCall) {
  std::vector<int> sockets;
  std::vector<sockaddr_in> addresses(static_cast<size_t>(receivers));
  for (sockaddr_in& address : addresses) {
    sockets.push_back(UdpSocket(address));
  }
  const pid_t drainer = fork();
  if (drainer == 0) {
    AvoidCores(1);
    Drain(sockets);
  }
  for (const int socket : sockets) {
    close(socket);
  }
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  const pid_t sender = fork();
  if (sender == 0) SendBare(ends[1], addresses, perSecond, bytes, perCall);
  double micros = 0;
  const bool measured = read(ends[0], &micros, sizeof micros) == sizeof micros;
  close(ends[0]);
  close(ends[1]);
  for (const pid_t child : {sender, drainer}) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  if (!measured) throw std::runtime_error("the bare sender did not finish");
  return micros;
}

// What the sockets on these ports of 127.0.0.1 have dropped for want of room in their receive buffers.
long long DroppedDatagrams(std::span<const uint16_t> ports) {
  FILE* file = std::fopen("/proc/net/udp", "r");
  if (!file) return 0;
  char line[512] = {};
  long long dropped = 0;
  // `sl local_address rem_address st queues tr when retransmits uid timeout inode ref pointer drops`, the local
  // address as hexadecimal `ADDRESS:PORT`.
  while (std::fgets(line, sizeof line, file)) {
    unsigned address = 0, port = 0;
    if (std::sscanf(line, " %*d: %x:%x", &address, &port) != 2) continue;
    if (std::ranges::find(ports, port) == ports.end()) continue;
    const std::vector<std::string> fields = Text::SplitAny(line, Text::kWhiteSpace, Text::Empty::Remove);
    if (!fields.empty()) dropped += std::atoll(fields.back().c_str());
  }
  std::fclose(file);
  return dropped;
}

// Rooms spread evenly over room services, each in a process and on a core of its own, as the back-end spreads them
// once each service holds as many players as it may. Each client process plays `roomsPerProcess` whole rooms.
void MeasureRelay(std::string_view figure, int roomCount, int services, int roomsPerProcess) {
  auto* samples =
      static_cast<Samples*>(mmap(nullptr, sizeof(Samples), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (samples == MAP_FAILED) throw std::runtime_error("no shared memory");
  const std::unique_ptr<Samples, void (*)(Samples*)> unmap(samples,
                                                           [](Samples* shared) { munmap(shared, sizeof(Samples)); });
  if (services > kMostServices) throw std::runtime_error("too many room services");
  const int clientProcesses = roomCount / roomsPerProcess;
  std::vector<pid_t> children;
  std::vector<uint16_t> ports;
  for (int service = 0; service < services; ++service) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    const int players = (clientProcesses + services - 1) / services * roomsPerProcess * kRoomSize;
    children.push_back(fork());
    if (children.back() == 0) Serve(ends[1], service, players, samples->services[service]);
    uint16_t port = 0;
    if (read(ends[0], &port, sizeof(port)) != sizeof(port)) throw std::runtime_error("a room service did not start");
    close(ends[0]);
    close(ends[1]);
    ports.push_back(port);
  }
  for (int process = 0; process < clientProcesses; ++process) {
    children.push_back(fork());
    if (children.back() == 0) {
      AvoidCores(services);
      PlayRooms(ports[process % services], process, roomsPerProcess, *samples);
    }
  }
  const double patience = Now() + 150;
  while (samples->readyProcesses < clientProcesses && Now() < patience) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const bool ready = samples->readyProcesses == clientProcesses;
  samples->playing = true;
  const std::span<const pid_t> servicePids(children.data(), static_cast<size_t>(services));
  const std::span<const pid_t> clientPids(children.data() + services, static_cast<size_t>(clientProcesses));
  double serviceSeconds = 0, clientSeconds = 0, serviceWaiting = 0, clientWaiting = 0;
  long long dropped = 0, servicesDropped = 0;
  // Summed over the services.
  const auto datagramsOfServices = [&] {
    Transport::SocketCalls sum;
    for (int service = 0; service < services; ++service) {
      const Samples::Datagrams& counts = samples->services[service];
      sum.sent += counts.sent;
      sum.sentBytes += counts.sentBytes;
      sum.sendCalls += counts.sendCalls;
      sum.received += counts.received;
      sum.receiveCalls += counts.receiveCalls;
    }
    return sum;
  };
  Transport::SocketCalls before, after;
  // The seconds between the two counts, which a loaded machine stretches, and those of the messages' own window.
  double counted = kMeasureSeconds, measured = kMeasureSeconds;
  if (ready) {
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    // The kernel lists every UDP socket of the machine to tell those of the services' ports, which with the clients'
    // twenty thousand takes it seconds: that is done before the counted seconds begin and after they end.
    servicesDropped = -DroppedDatagrams(ports);
    counted = -Now();
    serviceSeconds = -ProcessorSeconds(servicePids);
    clientSeconds = -ProcessorSeconds(clientPids);
    serviceWaiting = -WaitingSeconds(servicePids);
    clientWaiting = -WaitingSeconds(clientPids);
    dropped = -DroppedDatagrams();
    before = datagramsOfServices();
    samples->measuring = true;
    measured = -Now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
    samples->measuring = false;
    measured += Now();
    serviceSeconds += ProcessorSeconds(servicePids);
    clientSeconds += ProcessorSeconds(clientPids);
    serviceWaiting += WaitingSeconds(servicePids);
    clientWaiting += WaitingSeconds(clientPids);
    dropped += DroppedDatagrams();
    after = datagramsOfServices();
    counted += Now();
    servicesDropped += DroppedDatagrams(ports);
  }
  for (const pid_t child : children) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  if (!ready) {
    throw std::runtime_error(fmt::format("the rooms did not fill: {} of {} client processes were ready",
                                         samples->readyProcesses.load(), clientProcesses));
  }
  const size_t count = std::min<size_t>(samples->count, kMostSamples);
  std::vector<double> delays(samples->delays, samples->delays + count);
  std::vector<double> toSocket(samples->toSocket, samples->toSocket + count);
  // The share of the delay that was the receiving clients' own, waiting in their sockets for their process: over
  // every message, and over those at the 99th percentile or beyond.
  const double p99 = Percentile(delays, 99);
  double all = 0, waiting = 0, tail = 0, tailWaiting = 0;
  for (size_t i = 0; i < count; ++i) {
    all += delays[i];
    waiting += delays[i] - toSocket[i];
    if (delays[i] < p99) continue;
    tail += delays[i];
    tailWaiting += delays[i] - toSocket[i];
  }
  fmt::print(stderr, "{} rooms on {} room services: {} messages relayed in {:.1f} s, median {:.2f} ms\n", roomCount,
             services, count, measured, Median(delays));
  Benchmark::Report(figure, p99, "ms");
  Benchmark::Report(fmt::format("{}.to_socket", figure), Percentile(std::move(toSocket), 99), "ms");
  Benchmark::Report(fmt::format("{}.clients_share", figure), all > 0 ? 100 * waiting / all : 0, "%");
  Benchmark::Report(fmt::format("{}.clients_share_p99", figure), tail > 0 ? 100 * tailWaiting / tail : 0, "%");
  // What the room services and the clients took of the machine meanwhile, in cores, and what was dropped for want of
  // room: by every UDP socket of the machine, and by the services' own.
  Benchmark::Report(fmt::format("{}.services_cpu", figure), serviceSeconds / counted, "cores");
  Benchmark::Report(fmt::format("{}.clients_cpu", figure), clientSeconds / counted, "cores");
  // And how long they were ready to run and waited for a core, in seconds a second: what the load of the machine
  // adds, the benchmark's own processes included.
  Benchmark::Report(fmt::format("{}.services_waiting", figure), serviceWaiting / counted, "cores");
  Benchmark::Report(fmt::format("{}.clients_waiting", figure), clientWaiting / counted, "cores");
  Benchmark::Report(fmt::format("{}.dropped", figure), static_cast<double>(dropped), "datagrams");
  Benchmark::Report(fmt::format("{}.services_dropped", figure), static_cast<double>(servicesDropped), "datagrams");

  // A service's datagrams, and the kernel's own cost for as many of that size in calls of that many, with nothing of
  // ours around them.
  const double sent = static_cast<double>(after.sent - before.sent);
  const double perSecond = sent / counted / services;
  const double perCall = sent / std::max(1.0, static_cast<double>(after.sendCalls - before.sendCalls));
  const double bytes = static_cast<double>(after.sentBytes - before.sentBytes) / std::max(1.0, sent);
  const double read = static_cast<double>(after.received - before.received);
  Benchmark::Report(fmt::format("{}.service_datagrams", figure), perSecond, "/s");
  Benchmark::Report(fmt::format("{}.messages_per_datagram", figure),
                    static_cast<double>(count) / measured / std::max(1.0, sent / counted), "messages");
  Benchmark::Report(fmt::format("{}.datagrams_per_send", figure), perCall, "datagrams");
  Benchmark::Report(fmt::format("{}.datagrams_per_read", figure),
                    read / std::max(1.0, static_cast<double>(after.receiveCalls - before.receiveCalls)), "datagrams");
  if (perSecond < 1000) return;
  const int peers = roomCount * kRoomSize / services;
  const auto size = static_cast<size_t>(std::lround(bytes));
  const double alone = BareSendMicroseconds(peers, static_cast<int>(perSecond), size, 1);
  const double batched = BareSendMicroseconds(peers, static_cast<int>(perSecond), size,
                                              std::max(1, static_cast<int>(std::lround(perCall))));
  fmt::print(
      stderr,
      "{:.0f} datagrams of {} bytes a second to {} sockets: {:.2f} us each alone, {:.2f} us in calls of {:.0f}\n",
      perSecond, size, peers, alone, batched, perCall);
  Benchmark::Report(fmt::format("{}.kernel_send", figure), batched, "us");
  Benchmark::Report(fmt::format("{}.kernel_send_alone", figure), alone, "us");
  Benchmark::Report(fmt::format("{}.kernel_cores", figure), batched * perSecond * 1e-6, "cores");
}

const Benchmark kRelay("relay", [] { MeasureRelay("relay_p99", 50, 1, 10); });
// A big server: a room service on each of eight cores, each well below the peers that one port holds. The players are
// in sixteen client processes, two to a service, on the other cores: forty of them, each woken by its own datagrams,
// spent more of their cores waiting for their turn on one than playing.
const Benchmark kRelay2000("relay_p99_2000_rooms", [] { MeasureRelay("relay_p99_2000_rooms", 2000, 8, 125); });

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

constexpr int kAccounts = 100'000;
// The players who poll, each with friends and one friend request.
constexpr int kPollers = 1'000;
constexpr int kFriendsEach = 20;
constexpr int kPollingThreads = 8;
constexpr double kPollSeconds = 5;
constexpr size_t kSignedPollsEach = 4'000;
constexpr char kSigningKey[] = "benchmark key";
constexpr char kGameVersion[] = "0:12.0.0";

// Posts forms and reads the answers whole, a connection for each, as the back-end keeps none alive.
class FormPoster {
 public:
  explicit FormPoster(int port) : port_(port) {}
  ~FormPoster() { Disconnect(); }

  // The reply's body; throws unless the status is 200.
  std::string Post(const std::string& path, const std::string& form) {
    Disconnect();
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port_))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
      throw std::runtime_error("cannot reach the back-end");
    }
    const std::string request = fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n{}",
        path, form.size(), form);
    if (send(socket_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
      throw std::runtime_error("the back-end closed");
    }
    size_t headEnd = std::string::npos;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
      Read();
    const std::string head = Text::ToLower(buffer_.substr(0, headEnd));
    if (!head.starts_with("http/1.1 200")) throw std::runtime_error("the back-end said " + head.substr(0, 12));
    const size_t lengthAt = head.find("content-length:");
    const size_t length = lengthAt == std::string::npos ? 0 : std::stoul(head.substr(lengthAt + 15));
    while (buffer_.size() < headEnd + 4 + length)
      Read();
    std::string body = buffer_.substr(headEnd + 4, length);
    buffer_.clear();
    return body;
  }

 private:
  void Disconnect() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
  }

  void Read() {
    char chunk[65536];
    const ssize_t got = recv(socket_, chunk, sizeof(chunk), 0);
    if (got <= 0) throw std::runtime_error("the back-end closed");
    buffer_.append(chunk, static_cast<size_t>(got));
  }

  int port_;
  int socket_ = -1;
  std::string buffer_;
};

// Each poller signs with its own key, as the game does.
server::Request SignedPoll(const RequestSigner& signer, const std::string& account, const Ed25519Key& key) {
  return signer.SignWith(key,
                         {{protocol::kActionField, protocol::action::kPollFriends},
                          {protocol::kVersionField, kGameVersion},
                          {protocol::kSignerField, account},
                          {protocol::key::kMessages, "[]"},
                          {protocol::key::kStored, "[]"}},
                         protocol::kActionPath);
}

// A hundred thousand accounts; the first thousand each have twenty friends and a request waiting, and a key.
std::vector<std::string> SeedAccounts(server::Backend& backend, RequestSigner& signer) {
  std::vector<server::Id> accounts;
  backend.With([&](server::Call& call) {
    for (int i = 0; i < kAccounts; ++i) {
      accounts.push_back(server::CreateAccount(call, fmt::format("device-{}", i)));
    }
    for (int i = 0; i < kPollers; ++i) {
      for (int f = 1; f <= kFriendsEach; ++f) {
        call.database.Execute("INSERT OR IGNORE INTO friendships VALUES (?1, ?2), (?2, ?1)", accounts[i],
                              accounts[kPollers + (i * kFriendsEach + f) % (kAccounts - kPollers)]);
      }
      call.database.Execute("INSERT OR IGNORE INTO friend_requests VALUES (?, ?)", accounts[kAccounts - 1 - i],
                            accounts[i]);
    }
  });
  std::vector<std::string> pollers;
  for (int i = 0; i < kPollers; ++i) {
    pollers.push_back(std::to_string(accounts[i]));
    signer.Bind(backend, pollers.back());
  }
  return pollers;
}

void FriendsPolls() {
  server::Server backend(
      {.dataFolder = TestFolders::Temporary(), .httpPort = 0, .roomPort = 0, .signingKey = kSigningKey});
  const auto seeding = SteadyClock::now();
  RequestSigner signer(kSigningKey);
  const std::vector<std::string> pollers = SeedAccounts(backend.backend(), signer);
  std::vector<Ed25519Key> keys;
  for (const std::string& poller : pollers)
    keys.push_back(signer.KeyOf(poller));
  const auto poll = [&](size_t index) {
    return SignedPoll(signer, pollers[index % pollers.size()], keys[index % pollers.size()]);
  };
  fmt::print(stderr, "The back-end: {} accounts made in {:.1f} s\n", kAccounts,
             std::chrono::duration<double>(SteadyClock::now() - seeding).count());
  // A poll that is not understood would make the rate meaningless.
  const std::string reply = FormPoster(backend.httpPort()).Post(protocol::kActionPath, poll(0).body);
  const std::optional<JsonValue> answer = JsonValue::Parse(reply);
  if (!answer || (*answer)[protocol::key::kFriends].AsList().size() != kFriendsEach) {
    throw std::runtime_error("the poll was answered with " + reply.substr(0, 200));
  }

  // The same polls handed to the back-end directly, to tell its own cost from that of the connections.
  constexpr int kDirectPolls = 2000;
  std::vector<server::Request> direct;
  for (int i = 0; i < kDirectPolls; ++i)
    direct.push_back(poll(static_cast<size_t>(i) + 1));
  const auto directStart = SteadyClock::now();
  timespec processorStart{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processorStart);
  for (const server::Request& request : direct) {
    if (backend.backend().Handle(request).body == protocol::kFailureReply) throw std::runtime_error("a poll failed");
  }
  timespec processorEnd{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processorEnd);
  const double processorMicros = static_cast<double>(processorEnd.tv_sec - processorStart.tv_sec) * 1e6 +
                                 static_cast<double>(processorEnd.tv_nsec - processorStart.tv_nsec) / 1e3;
  fmt::print(stderr,
             "The back-end handles {:.0f} polls a second without the network, {:.0f} us of processor time each\n",
             kDirectPolls / std::chrono::duration<double>(SteadyClock::now() - directStart).count(),
             processorMicros / kDirectPolls);

  // The polls are signed beforehand, so that the threads' own signing does not crowd the server out of the processor.
  std::vector<std::vector<std::string>> signedPolls(kPollingThreads);
  {
    std::vector<std::jthread> signers;
    for (int thread = 0; thread < kPollingThreads; ++thread) {
      signers.emplace_back([&, thread] {
        for (size_t next = thread; next < kSignedPollsEach * kPollingThreads; next += kPollingThreads)
          signedPolls[thread].push_back(poll(next).body);
      });
    }
  }

  std::atomic<long> polls = 0;
  std::atomic<bool> stop = false;
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kPollingThreads; ++thread) {
    threads.emplace_back([&, thread] {
      FormPoster poster(backend.httpPort());
      size_t made = 0;
      for (size_t next = thread; !stop; next += kPollingThreads, ++made) {
        const std::vector<std::string>& ready = signedPolls[thread];
        poster.Post(protocol::kActionPath, made < ready.size() ? ready[made] : poll(next).body);
        ++polls;
      }
    });
  }
  const auto start = SteadyClock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kPollSeconds));
  const long counted = polls;
  const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
  stop = true;
  threads.clear();
  Benchmark::Report("backend_rate", static_cast<double>(counted) / seconds, "polls/s");
}

const Benchmark kBackend("backend", &FriendsPolls);

// What the back-end spends on the signature, stamp and nonce of a request, away from its lock, beside what the
// cryptography library's own Ed25519 verify of the same text takes: the two are timed in turns, so that a busy
// machine weighs on both alike, and their difference is the check's own work.
// The requests come from fifty accounts in turn, each well within the rate that an account may send at.
void SignatureCheck() {
  const TemporaryFolder data;
  server::Backend backend(data.path(), kSigningKey);
  RequestSigner signer(kSigningKey);
  constexpr int kChecks = 5'000;
  constexpr int kSigners = 50;
  std::vector<std::string> accounts;
  for (int account = 0; account < kSigners; ++account) {
    accounts.push_back(std::to_string(10000001 + account));
    signer.Bind(backend, accounts.back());
  }
  std::vector<server::Request> requests;
  for (int i = 0; i < kChecks; ++i) {
    requests.push_back(signer.Sign(accounts[i % kSigners], {{protocol::kActionField, protocol::action::kPollFriends},
                                                            {protocol::kVersionField, kGameVersion},
                                                            {protocol::key::kMessages, "[]"},
                                                            {protocol::key::kStored, "[]"}}));
  }
  // Processor time, so that a busy machine's other work is not counted; the elapsed time is printed beside it.
  const auto threadMicros = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
  };
  std::vector<double> micros;
  std::vector<double> elapsed;
  std::vector<double> verifies;
  for (const server::Request& request : requests) {
    const Ed25519Key& key = signer.KeyOf(request.fields.at(protocol::kSignerField));
    const std::string canonical = protocol::CanonicalRequest("POST", request.path, request.fields);
    const Bytes signature = Hex::Decode(request.fields.at(protocol::kSignatureField));
    const double verifying = threadMicros();
    if (!key.Verify(canonical, signature)) throw std::runtime_error("a signature did not hold");
    verifies.push_back(threadMicros() - verifying);

    const auto start = SteadyClock::now();
    const double processor = threadMicros();
    backend.signatures().Check(request, server::Access::Signed, backend.Now());
    micros.push_back(threadMicros() - processor);
    elapsed.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count());
  }
  // The same requests within a session of each account, which their tag stands for the signature in.
  std::vector<RequestSigner::Session> sessions;
  for (const std::string& account : accounts)
    sessions.push_back(signer.OpenSession(backend, account));
  std::vector<double> sessionMicros;
  for (int i = 0; i < kChecks; ++i) {
    server::Request request = signer.Tag(accounts[i % kSigners], sessions[i % kSigners],
                                         {{protocol::kActionField, protocol::action::kPollFriends},
                                          {protocol::kVersionField, kGameVersion},
                                          {protocol::key::kMessages, "[]"},
                                          {protocol::key::kStored, "[]"}},
                                         protocol::kActionPath, backend.Now().ToUnixSeconds());
    const double processor = threadMicros();
    backend.signatures().Check(request, server::Access::Signed, backend.Now());
    sessionMicros.push_back(threadMicros() - processor);
  }
  fmt::print(
      stderr,
      "The signature check: {:.1f} us elapsed at the median, {:.1f} us of processor time at the 99th percentile; "
      "the library's verify alone {:.1f} us at the median; within a session the check takes {:.1f} us of processor "
      "time at the median\n",
      Median(elapsed), Percentile(micros, 99), Median(verifies), Median(sessionMicros));
  Benchmark::Report("signature_check", Median(std::move(micros)), "us");
  Benchmark::Report("signature_verify", Median(std::move(verifies)), "us");
}

const Benchmark kSignatures("signature_check", &SignatureCheck);

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

// A back-end the size of a large game: a million accounts, each named and placed in the league, one in ten in a clan.
constexpr int kMillion = 1'000'000;
constexpr int kClanSize = 10;
constexpr int kBusyPollers = 10'000;
constexpr int kClients = 64;
constexpr double kBusySeconds = 4;
constexpr size_t kReadyPollsEach = 3'000;
constexpr int kLeaderboardAsks = 2'000;
constexpr int kLeaderboardAskers = 100;

// The first thousand are made as the game's registrations make them; the rest, in bulk, with the same rows. All are
// named, scored, and put in clans directly.
std::vector<server::Id> SeedMillion(server::Backend& backend) {
  constexpr int kRegistered = 1'000;
  const auto seeding = SteadyClock::now();
  std::vector<server::Id> accounts;
  accounts.reserve(kMillion);
  backend.With([&](server::Call& call) {
    for (int i = 0; i < kRegistered; ++i)
      accounts.push_back(server::CreateAccount(call, fmt::format("device-{}", i)));
    // Ids from 100,000,000 up, beyond those given out at random.
    call.database.Execute(R"(
        WITH RECURSIVE n(i) AS (SELECT ?1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2)
        INSERT INTO accounts (id, device, last_gift) SELECT 100000000 + i, 'device-' || i, ?3 FROM n)",
                          kRegistered, kMillion - 1, call.now.ToUnixSeconds());
    call.database.Execute("INSERT INTO profiles (account) SELECT id FROM accounts WHERE id >= 100000000");
    call.database.Execute("INSERT INTO presence SELECT id, ?, ?, '', '', '', 0 FROM accounts WHERE id >= 100000000",
                          call.now.ToUnixSeconds(), protocol::kNotInMatch);
    for (const JsonValue& row : call.database.Query("SELECT id FROM accounts WHERE id >= 100000000 ORDER BY id"))
      accounts.push_back(row.Get("id").AsInt64());
    call.database.Execute("UPDATE profiles SET nickname = 'Player ' || account, search_name = 'player ' || account");
    call.database.Execute("UPDATE league SET points = (account * 7919) % 20000");
    for (int clan = 0; clan < kMillion / kClanSize / kClanSize; ++clan) {
      const server::Id leader = accounts[static_cast<size_t>(clan) * kClanSize];
      const std::int64_t id =
          call.database.Insert("INSERT INTO clans (name, folded_name, logo, leader) VALUES (?1, ?1, '', ?2)",
                               fmt::format("clan {}", clan), leader);
      for (int member = 0; member < kClanSize; ++member) {
        call.database.Execute("INSERT INTO clan_members VALUES (?, ?)",
                              accounts[static_cast<size_t>(clan) * kClanSize + member], id);
      }
    }
    // The pollers each have twenty friends and a request waiting.
    for (int i = 0; i < kBusyPollers; ++i) {
      for (int f = 1; f <= kFriendsEach; ++f) {
        call.database.Execute("INSERT OR IGNORE INTO friendships VALUES (?1, ?2), (?2, ?1)", accounts[i],
                              accounts[kBusyPollers + (i * kFriendsEach + f) % (kMillion - kBusyPollers)]);
      }
      call.database.Execute("INSERT OR IGNORE INTO friend_requests VALUES (?, ?)", accounts[kMillion - 1 - i],
                            accounts[i]);
    }
  });
  fmt::print(stderr, "The back-end: {} accounts made in {:.1f} s\n", kMillion,
             std::chrono::duration<double>(SteadyClock::now() - seeding).count());
  return accounts;
}

// Keeps one connection open for all its posts, as a game does, from an address of its own.
class KeptPoster {
 public:
  KeptPoster(int port, std::string address) : port_(port), address_(std::move(address)) {}
  ~KeptPoster() { Disconnect(); }

  // The reply's body; throws unless the status is 200. Connects again when the server has closed the connection.
  std::string Post(const std::string& path, const std::string& form) {
    const std::string request = fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n{}",
        path, form.size(), form);
    for (int attempt = 0;; ++attempt) {
      if (socket_ < 0) Connect();
      if (send(socket_, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        if (std::optional<std::string> body = ReadReply()) return std::move(*body);
      }
      Disconnect();
      if (attempt > 0) throw std::runtime_error("the back-end closed");
    }
  }

  int connects() const { return connects_; }

 private:
  void Connect() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{.sin_family = AF_INET};
    inet_pton(AF_INET, address_.c_str(), &from.sin_addr);
    bind(socket_, reinterpret_cast<sockaddr*>(&from), sizeof(from));
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port_))};
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket_, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
      throw std::runtime_error("cannot reach the back-end");
    }
    ++connects_;
  }

  void Disconnect() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
    buffer_.clear();
  }

  // Nothing when the connection closed before a whole reply.
  std::optional<std::string> ReadReply() {
    size_t headEnd = std::string::npos;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!Read()) return std::nullopt;
    }
    const std::string head = Text::ToLower(buffer_.substr(0, headEnd));
    if (!head.starts_with("http/1.1 200")) throw std::runtime_error("the back-end said " + head.substr(0, 12));
    const size_t lengthAt = head.find("content-length:");
    const size_t length = lengthAt == std::string::npos ? 0 : std::stoul(head.substr(lengthAt + 15));
    while (buffer_.size() < headEnd + 4 + length) {
      if (!Read()) return std::nullopt;
    }
    std::string body = buffer_.substr(headEnd + 4, length);
    buffer_.erase(0, headEnd + 4 + length);
    if (head.find("connection: close") != std::string::npos) Disconnect();
    return body;
  }

  bool Read() {
    char chunk[65536];
    const ssize_t got = recv(socket_, chunk, sizeof(chunk), 0);
    if (got <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(got));
    return true;
  }

  int port_;
  std::string address_;
  int socket_ = -1;
  int connects_ = 0;
  std::string buffer_;
};

// Sixty-four players polling their friends as fast as the back-end answers, each over a connection that it keeps and
// from an address of its own, with a million accounts on the books. Each poller opens a session first, with one
// request signed by its key, as the game does, and polls within it.
void BusyFriendsPolls() {
  server::Server backend(
      {.dataFolder = TestFolders::Temporary(), .httpPort = 0, .roomPort = 0, .signingKey = kSigningKey});
  const std::vector<server::Id> accounts = SeedMillion(backend.backend());
  RequestSigner signer(kSigningKey);
  std::vector<std::string> pollers;
  std::vector<Ed25519Key> keys;
  for (int i = 0; i < kBusyPollers; ++i) {
    pollers.push_back(std::to_string(accounts[i]));
    signer.Bind(backend.backend(), pollers.back());
    keys.push_back(signer.KeyOf(pollers.back()));
  }
  std::vector<RequestSigner::Session> sessions(pollers.size());
  const auto opening = SteadyClock::now();
  {
    std::vector<std::jthread> openers;
    for (int client = 0; client < kClients; ++client) {
      openers.emplace_back([&, client] {
        for (size_t i = client; i < pollers.size(); i += kClients) {
          const X25519Key exchange = X25519Key::Generate();
          protocol::FormFields offer = RequestSigner::SessionOffer(exchange);
          offer[protocol::kSignerField] = pollers[i];
          offer[protocol::kVersionField] = kGameVersion;
          const server::Request request = signer.SignWith(keys[i], std::move(offer), protocol::kActionPath);
          sessions[i] = RequestSigner::SessionFrom(pollers[i], exchange, backend.backend().Handle(request).body);
        }
      });
    }
  }
  fmt::print(stderr, "The back-end: {} sessions opened in {:.1f} s\n", pollers.size(),
             std::chrono::duration<double>(SteadyClock::now() - opening).count());
  const auto poll = [&](size_t index) {
    const size_t poller = index % pollers.size();
    return signer
        .Tag(pollers[poller], sessions[poller],
             {{protocol::kActionField, protocol::action::kPollFriends},
              {protocol::kVersionField, kGameVersion},
              {protocol::key::kMessages, "[]"},
              {protocol::key::kStored, "[]"}})
        .body;
  };
  const std::string reply = KeptPoster(backend.httpPort(), "127.0.0.1").Post(protocol::kActionPath, poll(0));
  const std::optional<JsonValue> answer = JsonValue::Parse(reply);
  if (!answer || (*answer)[protocol::key::kFriends].AsList().size() != kFriendsEach) {
    throw std::runtime_error("the poll was answered with " + reply.substr(0, 200));
  }

  std::vector<std::vector<std::string>> ready(kClients);
  const auto signing = SteadyClock::now();
  {
    std::vector<std::jthread> signers;
    for (int client = 0; client < kClients; ++client) {
      signers.emplace_back([&, client] {
        for (size_t next = client + 1; ready[client].size() < kReadyPollsEach; next += kClients)
          ready[client].push_back(poll(next));
      });
    }
  }

  fmt::print(stderr, "The back-end: {} polls tagged beforehand in {:.1f} s\n", kClients * kReadyPollsEach,
             std::chrono::duration<double>(SteadyClock::now() - signing).count());
  std::atomic<long> polls = 0;
  std::atomic<int> connects = 0;
  std::atomic<bool> measuring = false;
  std::atomic<bool> stop = false;
  std::vector<std::jthread> clients;
  for (int client = 0; client < kClients; ++client) {
    clients.emplace_back([&, client] {
      KeptPoster poster(backend.httpPort(), fmt::format("127.0.0.{}", 10 + client));
      size_t made = 0;
      for (size_t next = client + 1; !stop; next += kClients, ++made) {
        poster.Post(protocol::kActionPath, made < ready[client].size() ? ready[client][made] : poll(next));
        if (measuring) ++polls;
      }
      connects += poster.connects();
    });
  }
  // A moment for every client to connect.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The processor time of the whole process, clients and server, tells what a busy machine left it.
  const auto processorSeconds = [] {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  };
  measuring = true;
  const auto start = SteadyClock::now();
  const double processorStart = processorSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(kBusySeconds));
  const long counted = polls;
  const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
  const double processor = processorSeconds() - processorStart;
  stop = true;
  clients.clear();
  fmt::print(stderr,
             "The back-end: {} polls from {} clients over {} connections in {:.1f} s, on {:.1f} cores' worth of "
             "processor time for clients and server together: {:.0f} polls for each second of it\n",
             counted, kClients, connects.load(), seconds, processor / seconds,
             static_cast<double>(counted) / processor);
  Benchmark::Report("backend_rate_64_clients", static_cast<double>(counted) / seconds, "polls/s");
}

const Benchmark kBusyBackend("polls_64_clients", &BusyFriendsPolls);

// The leaderboards of players all over the league, handed to the back-end directly: the lists of the best, of those
// round the player and of the clans, with a million accounts ranked.
void Leaderboards() {
  const TemporaryFolder data;
  server::Backend backend(data.path(), kSigningKey);
  const std::vector<server::Id> accounts = SeedMillion(backend);
  // A hundred players spread over the whole league, friends and clans among them, each asking in turn.
  RequestSigner signer(kSigningKey);
  std::vector<std::string> askers;
  for (int i = 0; i < kLeaderboardAskers; ++i) {
    askers.push_back(std::to_string(accounts[static_cast<size_t>(i) * (kMillion / kLeaderboardAskers)]));
    signer.Bind(backend, askers.back());
  }
  // The first request of a season closes the last one, ranking every account once a week; that is not timed.
  const auto sign = [&](size_t ask) {
    return signer.Sign(
        askers[ask % askers.size()],
        {{protocol::kActionField, protocol::action::kLeaderboards}, {protocol::kVersionField, kGameVersion}},
        protocol::kActionPath, backend.Now().ToUnixSeconds());
  };
  const auto closing = SteadyClock::now();
  backend.Handle(sign(0));
  fmt::print(stderr, "The leaderboards: the season closed in {:.1f} s\n",
             std::chrono::duration<double>(SteadyClock::now() - closing).count());
  std::vector<double> delays;
  for (int ask = 0; ask < kLeaderboardAsks; ++ask) {
    const server::Request request = sign(static_cast<size_t>(ask));
    const auto start = SteadyClock::now();
    const server::Reply reply = backend.Handle(request);
    delays.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    if (reply.body == protocol::kFailureReply || reply.status != 200) throw std::runtime_error("leaderboards failed");
  }
  fmt::print(stderr, "The leaderboards: median {:.2f} ms over {} asks\n", Median(delays), delays.size());
  Benchmark::Report("leaderboards_p99", Percentile(std::move(delays), 99), "ms");
}

const Benchmark kLeaderboards("leaderboards_p99", &Leaderboards);

// Back-end processes on one PostgreSQL database, as on machines of their own: each has two cores to itself, and the
// clients and the database the rest. Sixty-four clients keep their connections, spread evenly over the processes.
constexpr int kSharedAccounts = 100'000;
constexpr int kSharedPollers = 1'000;
constexpr int kCoresEach = 2;
constexpr size_t kSharedReadyEach = 1'500;
constexpr double kSharedSeconds = 4;

// The pollers, each with twenty friends and a request waiting; the rest of the accounts are made in bulk.
std::vector<std::string> SeedShared(const std::string& database, RequestSigner& signer) {
  const TemporaryFolder data;
  server::Backend backend(data.path(), kSigningKey, false, database);
  std::vector<server::Id> accounts;
  backend.With([&](server::Call& call) {
    for (int i = 0; i < kSharedPollers; ++i)
      accounts.push_back(server::CreateAccount(call, fmt::format("device-{}", i)));
    call.database.Execute(R"(
        WITH RECURSIVE n(i) AS (SELECT ?1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2)
        INSERT INTO accounts (id, device, last_gift) SELECT 100000000 + i, 'device-' || i, ?3 FROM n)",
                          kSharedPollers, kSharedAccounts - 1, call.now.ToUnixSeconds());
    call.database.Execute("INSERT INTO profiles (account) SELECT id FROM accounts WHERE id >= 100000000");
    call.database.Execute("INSERT INTO presence SELECT id, ?, ?, '', '', '', 0 FROM accounts WHERE id >= 100000000",
                          call.now.ToUnixSeconds(), protocol::kNotInMatch);
    for (int i = 0; i < kSharedPollers; ++i) {
      for (int f = 1; f <= kFriendsEach; ++f) {
        call.database.Execute(
            "INSERT OR IGNORE INTO friendships VALUES (?1, ?2), (?2, ?1)", accounts[i],
            100'000'000 + kSharedPollers + (i * kFriendsEach + f) % (kSharedAccounts - kSharedPollers));
      }
      call.database.Execute("INSERT OR IGNORE INTO friend_requests VALUES (?, ?)",
                            100'000'000 + kSharedAccounts - 1 - i, accounts[i]);
    }
  });
  std::vector<std::string> pollers;
  for (int i = 0; i < kSharedPollers; ++i) {
    pollers.push_back(std::to_string(accounts[i]));
    signer.Bind(backend, pollers.back());
  }
  return pollers;
}

// A back-end alone on the `index`th pair of the cores this process may use, until the pipe closes.
[[noreturn]] void ServeShared(int portPipe, int stopPipe, int index, const std::string& database) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof(allowed), &allowed);
  cpu_set_t own;
  CPU_ZERO(&own);
  for (int core = 0, seen = 0; core < CPU_SETSIZE; ++core) {
    if (!CPU_ISSET(core, &allowed)) continue;
    if (seen / kCoresEach == index) CPU_SET(core, &own);
    ++seen;
  }
  if (CPU_COUNT(&own) > 0) sched_setaffinity(0, sizeof(own), &own);
  try {
    const server::Server backend({.dataFolder = TestFolders::Temporary(),
                                  .database = database,
                                  .httpPort = 0,
                                  .roomPort = 0,
                                  .roomServices = 0,
                                  .signingKey = kSigningKey});
    const uint16_t port = backend.httpPort();
    if (write(portPipe, &port, sizeof(port)) != sizeof(port)) _exit(1);
    char ignored = 0;
    while (read(stopPipe, &ignored, 1) > 0) {
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "A shared back-end failed: {}\n", error.what());
    _exit(1);
  }
  _exit(0);
}

// Friends polls a second with `processes` back-ends on the database.
double SharedPolls(int processes, const std::string& database, const std::vector<std::string>& pollers,
                   RequestSigner& signer, const std::vector<Ed25519Key>& keys) {
  cpu_set_t everyCore;
  sched_getaffinity(0, sizeof(everyCore), &everyCore);
  int ports[2];
  int stop[2];
  if (pipe(ports) != 0 || pipe(stop) != 0) throw std::runtime_error("no pipes");
  std::vector<pid_t> children;
  std::fflush(nullptr);
  for (int index = 0; index < processes; ++index) {
    const pid_t child = fork();
    if (child == 0) {
      close(ports[0]);
      close(stop[1]);
      ServeShared(ports[1], stop[0], index, database);
    }
    children.push_back(child);
  }
  close(ports[1]);
  close(stop[0]);
  std::vector<int> httpPorts;
  for (int index = 0; index < processes; ++index) {
    uint16_t port = 0;
    if (read(ports[0], &port, sizeof(port)) != sizeof(port)) throw std::runtime_error("a back-end did not start");
    httpPorts.push_back(port);
  }
  close(ports[0]);
  // The clients stay off the servers' cores.
  AvoidCores(processes * kCoresEach);

  const auto poll = [&](size_t index) {
    return SignedPoll(signer, pollers[index % pollers.size()], keys[index % pollers.size()]).body;
  };
  std::vector<std::vector<std::string>> ready(kClients);
  {
    std::vector<std::jthread> signers;
    for (int client = 0; client < kClients; ++client) {
      signers.emplace_back([&, client] {
        for (size_t next = client + 1; ready[client].size() < kSharedReadyEach; next += kClients)
          ready[client].push_back(poll(next));
      });
    }
  }
  std::atomic<long> polls = 0;
  std::atomic<bool> measuring = false;
  std::atomic<bool> stopping = false;
  std::atomic<int> failures = 0;
  {
    std::vector<std::jthread> clients;
    for (int client = 0; client < kClients; ++client) {
      clients.emplace_back([&, client] {
        try {
          KeptPoster poster(httpPorts[client % processes], fmt::format("127.0.0.{}", 10 + client));
          size_t made = 0;
          for (size_t next = client + 1; !stopping; next += kClients, ++made) {
            const std::string reply =
                poster.Post(protocol::kActionPath, made < ready[client].size() ? ready[client][made] : poll(next));
            if (reply == protocol::kFailureReply) ++failures;
            if (measuring) ++polls;
          }
        } catch (const std::exception& error) {
          fmt::print(stderr, "A client failed: {}\n", error.what());
          ++failures;
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    measuring = true;
    const auto start = SteadyClock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kSharedSeconds));
    const long counted = polls;
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    stopping = true;
    clients.clear();
    close(stop[1]);
    for (const pid_t child : children)
      waitpid(child, nullptr, 0);
    sched_setaffinity(0, sizeof(everyCore), &everyCore);
    if (failures > 0) throw std::runtime_error(fmt::format("{} polls failed", failures.load()));
    const double rate = static_cast<double>(counted) / seconds;
    fmt::print(stderr, "The shared back-end: {} process(es) of {} cores each answered {:.0f} polls a second\n",
               processes, kCoresEach, rate);
    return rate;
  }
}

void TwoProcessesOnOneDatabase() {
  const std::optional<std::string> database = TestStores::NewPostgresqlDatabase();
  if (!database) {
    fmt::print(stderr, "No PostgreSQL cluster is named in QUENZO_TEST_POSTGRESQL: scripts/bench starts one\n");
    return;
  }
  RequestSigner signer(kSigningKey);
  const auto seeding = SteadyClock::now();
  const std::vector<std::string> pollers = SeedShared(*database, signer);
  fmt::print(stderr, "The shared back-end: {} accounts made in {:.1f} s\n", kSharedAccounts,
             std::chrono::duration<double>(SteadyClock::now() - seeding).count());
  std::vector<Ed25519Key> keys;
  for (const std::string& poller : pollers)
    keys.push_back(signer.KeyOf(poller));
  const double one = SharedPolls(1, *database, pollers, signer, keys);
  const double two = SharedPolls(2, *database, pollers, signer, keys);
  Benchmark::Report("backend_rate_postgresql", one, "polls/s");
  Benchmark::Report("backend_rate_two_processes", two / one, "x");
}

const Benchmark kSharedBackend("backend_rate_two_processes", &TwoProcessesOnOneDatabase);

}  // namespace
}  // namespace quenzo
