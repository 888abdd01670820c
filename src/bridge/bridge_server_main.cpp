/*
 * Runs the privileged helper for one client. It parses the options, or installs the helper and
 * exits. It then loads the authorization settings, accepts a single connection and checks its
 * handshake. Next it starts a file opener with the client's ids, the dispatcher thread over a
 * shared SkThreadData and queue, and the process monitor. Finally it reads the socket on the main
 * thread until the client closes it.
 */
#include <csignal>
#include <cstdio>
#include <deque>

#include <pthread.h>
#include <unistd.h>

#include "bridge/authorization.h"
#include "bridge/bridge_service.h"
#include "bridge/client_handshake.h"
#include "bridge/dispatcher.h"
#include "bridge/file_opener.h"
#include "bridge/helper_install.h"
#include "bridge/helper_options.h"
#include "bridge/helper_socket.h"
#include "bridge/monitor_process.h"
#include "bridge/receive_loop.h"
#include "bridge/sk_thread_data.h"

static bool load_settings(const HelperOptions& options, AuthorizationSettings* settings) {
  settings->has_token = 0;
  settings->group = options.group;
  // The checker's path is fixed; ClientHasReadRight uses it only when it is executable.
  settings->pkcheck = "/usr/bin/pkcheck";
  // Without a token descriptor, the root, polkit and group checks decide instead.
  if (options.token_fd < 0) return true;
  settings->has_token = ReadToken(options.token_fd, settings->token);
  if (!settings->has_token) fprintf(stderr, "short token on descriptor %d\n", options.token_fd);
  return settings->has_token;
}

static int accept_client(const HelperOptions& options) {
  int listener = options.socket_path != nullptr ? BindHelperSocket(options.socket_path)
                                                : ListenToLaunchdSockets();
  if (listener < 0) return -1;
  int client = AcceptOneConnection(listener);
  if (client < 0) perror("accept");
  // The listener is closed after the first connection, so each helper serves one client.
  close(listener);
  return client;
}

static void* dispatcher_body(void* data) { return DoTask(static_cast<SkThreadData*>(data)); }

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  // Ignoring SIGPIPE makes writes to a closed client fail with an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);
  HelperOptions options;
  if (!ParseHelperOptions(argc, argv, &options)) return 1;
  if (options.install) return InstallHelper();
  AuthorizationSettings settings;
  if (!load_settings(options, &settings)) return -1;
  int client = accept_client(options);
  if (client < 0) return -1;
  struct ucred peer;
  if (!AcceptClientHandshake(client, &settings, &peer)) return -1;
  FileOpener opener;
  if (!StartFileOpener(&opener, peer.uid, peer.gid)) {
    perror("cannot start the file opener");
    return -1;
  }
  std::deque<MessageInfo*> queue;
  // data and queue live on main's stack and are shared with the dispatcher thread; main never
  // returns, so they stay valid.
  SkThreadData data;
  data.queue = &queue;
  data.service = BridgeCreateRelumoService();
  data.socket = client;
  data.uid = static_cast<int>(peer.uid);
  data.gid = static_cast<int>(peer.gid);
  data.opener = &opener;
  int client_pid = peer.pid;
  pthread_t dispatcher;
  if (data.service == nullptr || pthread_create(&dispatcher, nullptr, dispatcher_body, &data) != 0) {
    fprintf(stderr, "cannot start serving\n");
    return -1;
  }
  pthread_detach(dispatcher);
  if (!StartMonitor(&client_pid)) {
    fprintf(stderr, "cannot watch the client process\n");
    return -1;
  }
  ReceiveUntilClosed(&data);
  // Nothing more can arrive; the monitor ends the helper with the client process.
  for (;;) pause();
}
