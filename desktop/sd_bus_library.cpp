/*
 * Opens libsystemd at run time and fills the table of sd-bus function pointers by looking each one
 * up by name. A failed open or lookup leaves null in the pointer concerned and a message in
 * `library`, so callers must check `library.loaded()` before calling through the table.
 */
#include "desktop/sd_bus_library.h"

namespace gacha::desktop {

SdBusLibrary::SdBusLibrary() : library("libsystemd.so.0", "libsystemd, for the desktop's notifications") {
  // `bind` casts whatever address it finds to the field's type, so nothing checks that the string
  // matches the field: a wrong pairing compiles and then calls the wrong function.
  library.bind(open_user, "sd_bus_open_user");
  library.bind(bus_new, "sd_bus_new");
  library.bind(set_address, "sd_bus_set_address");
  library.bind(set_bus_client, "sd_bus_set_bus_client");
  library.bind(start, "sd_bus_start");
  library.bind(unref, "sd_bus_unref");
  library.bind(flush_close_unref, "sd_bus_flush_close_unref");
  library.bind(set_method_call_timeout, "sd_bus_set_method_call_timeout");
  library.bind(call_method, "sd_bus_call_method");
  library.bind(call_method_async, "sd_bus_call_method_async");
  library.bind(call, "sd_bus_call");
  library.bind(list_names, "sd_bus_list_names");
  library.bind(match_signal, "sd_bus_match_signal");
  library.bind(add_match, "sd_bus_add_match");
  library.bind(slot_unref, "sd_bus_slot_unref");
  library.bind(flush, "sd_bus_flush");
  library.bind(process, "sd_bus_process");
  library.bind(wait, "sd_bus_wait");
  library.bind(error_free, "sd_bus_error_free");
  library.bind(message_new_method_call, "sd_bus_message_new_method_call");
  library.bind(message_append, "sd_bus_message_append");
  library.bind(message_open_container, "sd_bus_message_open_container");
  library.bind(message_close_container, "sd_bus_message_close_container");
  library.bind(message_read, "sd_bus_message_read");
  library.bind(message_read_strv, "sd_bus_message_read_strv");
  library.bind(message_unref, "sd_bus_message_unref");
  library.bind(message_get_sender, "sd_bus_message_get_sender");
}

const SdBusLibrary& SdBusLibrary::get() {
  // Built on the first call, and a failed open is kept too: later calls return the same unusable
  // table without retrying.
  static const SdBusLibrary library;
  return library;
}

}  // namespace gacha::desktop
