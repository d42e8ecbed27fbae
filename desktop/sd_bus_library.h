/*
 * Describes a table of function pointers whose types are taken from the sd-bus header, while the
 * addresses come from the library opened at run time. Callers get the shared table from `get()`,
 * check `library`, then call through the fields as if they were the functions themselves.
 */
#pragma once
// The functions of libsystemd's sd-bus the desktop notifications call, loaded when the notification
// service is first opened (see shared_library.h).

#include <systemd/sd-bus.h>

#include "desktop/shared_library.h"

namespace gacha::desktop {

struct SdBusLibrary {
  // `decltype` only reads the declaration and never uses the function, so these fields create no
  // link-time need for libsystemd, yet calls are still checked against the real signatures. A new
  // field also needs its `bind` line in the constructor; without one it stays null and `loaded()`
  // does not notice.
  decltype(&sd_bus_open_user) open_user = nullptr;
  decltype(&sd_bus_new) bus_new = nullptr;
  decltype(&sd_bus_set_address) set_address = nullptr;
  decltype(&sd_bus_set_bus_client) set_bus_client = nullptr;
  decltype(&sd_bus_start) start = nullptr;
  decltype(&sd_bus_unref) unref = nullptr;
  decltype(&sd_bus_flush_close_unref) flush_close_unref = nullptr;
  decltype(&sd_bus_set_method_call_timeout) set_method_call_timeout = nullptr;
  decltype(&sd_bus_call_method) call_method = nullptr;
  decltype(&sd_bus_call_method_async) call_method_async = nullptr;
  decltype(&sd_bus_call) call = nullptr;
  decltype(&sd_bus_list_names) list_names = nullptr;
  decltype(&sd_bus_match_signal) match_signal = nullptr;
  decltype(&sd_bus_add_match) add_match = nullptr;
  decltype(&sd_bus_slot_unref) slot_unref = nullptr;
  decltype(&sd_bus_flush) flush = nullptr;
  decltype(&sd_bus_process) process = nullptr;
  decltype(&sd_bus_wait) wait = nullptr;
  decltype(&sd_bus_error_free) error_free = nullptr;
  decltype(&sd_bus_message_new_method_call) message_new_method_call = nullptr;
  decltype(&sd_bus_message_append) message_append = nullptr;
  decltype(&sd_bus_message_open_container) message_open_container = nullptr;
  decltype(&sd_bus_message_close_container) message_close_container = nullptr;
  decltype(&sd_bus_message_read) message_read = nullptr;
  decltype(&sd_bus_message_read_strv) message_read_strv = nullptr;
  decltype(&sd_bus_message_unref) message_unref = nullptr;
  decltype(&sd_bus_message_get_sender) message_get_sender = nullptr;

  SdBusLibrary();
  // Owns the handle the pointers above lead into, so they are valid only while this member lives.
  SharedLibrary library;

  /// The one copy, opened on first use (from the game's thread).
  static const SdBusLibrary& get();
};

}  // namespace gacha::desktop
