// libmpv, loaded when the first player asks for it rather than at process start.
//
// Linking libmpv outright pulls in some 180 codec and I/O libraries before main() runs, which
// costs a third of a second and tens of MiB of resident memory on every start of the
// television app, though most sessions show the landing screen long before any video. The
// application therefore does not link libmpv: these definitions of the libmpv API (the
// declarations come from libmpv's own headers) open the library on first use and forward each
// call. If the library can't be opened, calls fail the way libmpv reports failures (a null
// handle, MPV_ERROR_GENERIC), and the player shows its error.
#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>
#include <mpv/stream_cb.h>

#include <dlfcn.h>
#include <initializer_list>

namespace lazympv {

// Returns the one handle that symbol searches, or null. The static is initialised once, with
// concurrent first callers made to wait, so a failed open is remembered too: installing the
// library later has no effect until the process restarts. The handle is never closed, which keeps
// the function pointers cached below valid.
void *library()
{
    static void *const handle = [] {
        // The first name that opens wins, so libmpv.so.1 is tried only when libmpv.so.2 can't be
        // loaded. RTLD_NOW makes a library with unresolved symbols fail here, where the next name
        // can still be tried, rather than at a later call. RTLD_LOCAL keeps its symbols out of the
        // global scope.
        for (const char *name : {"libmpv.so.2", "libmpv.so.1", "libmpv.so"})
            if (void *h = dlopen(name, RTLD_NOW | RTLD_LOCAL))
                return h;
        return static_cast<void *>(nullptr);
    }();
    return handle;
}

// Searches the opened handle rather than the global scope, where a name could lead back to the
// forwarder of the same name below and recurse. Null means no library or a library without that
// function; the forwarders treat both alike.
void *symbol(const char *name)
{
    void *lib = library();
    return lib ? dlsym(lib, name) : nullptr;
}

} // namespace lazympv

extern "C" {

// The forwarders share this pattern: a static pointer is resolved on the first call and kept, even
// when null, so later calls cost a check and an indirect call. The type in the cast must match the
// header's declaration by hand, since dlsym returns a bare void pointer that the compiler can't
// check.
unsigned long mpv_client_api_version(void)
{
    static const auto f = reinterpret_cast<unsigned long (*)(void)>(lazympv::symbol("mpv_client_api_version"));
    // libmpv packs the major version into the upper 16 bits, so 2.1 is 0x20001. A caller that
    // compares 0 with a minimum version finds it too old.
    return f ? f() : 0;
}

// The fallback is a string literal, so it can be printed but must not be freed. It is given for
// any code, 0 included.
const char * mpv_error_string(int error)
{
    static const auto f = reinterpret_cast<const char * (*)(int error)>(lazympv::symbol("mpv_error_string"));
    return f ? f(error) : "libmpv is not available";
}

// Takes memory that libmpv allocated, which must go back through the library and not through free
// or delete. Without the library no such memory exists.
void mpv_free(void *data)
{
    static const auto f = reinterpret_cast<void (*)(void *data)>(lazympv::symbol("mpv_free"));
    if (f)
        f(data);
}

const char * mpv_client_name(mpv_handle *ctx)
{
    static const auto f = reinterpret_cast<const char * (*)(mpv_handle *ctx)>(lazympv::symbol("mpv_client_name"));
    return f ? f(ctx) : "libmpv is not available";
}

// libmpv's ids are positive, so 0 can't be mistaken for a client.
int64_t mpv_client_id(mpv_handle *ctx)
{
    static const auto f = reinterpret_cast<int64_t (*)(mpv_handle *ctx)>(lazympv::symbol("mpv_client_id"));
    return f ? f(ctx) : 0;
}

// libmpv also returns null when it can't create a core, so one check covers both cases. If this is
// the process's first libmpv call, it also bears the time of opening the library.
mpv_handle * mpv_create(void)
{
    static const auto f = reinterpret_cast<mpv_handle * (*)(void)>(lazympv::symbol("mpv_create"));
    return f ? f() : nullptr;
}

int mpv_initialize(mpv_handle *ctx)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx)>(lazympv::symbol("mpv_initialize"));
    // libmpv's error codes are negative, so the usual test for a result below 0 also catches a
    // missing library, here and in the other forwarders with this fallback.
    return f ? f(ctx) : MPV_ERROR_GENERIC;
}

// Detaches one client; the core goes on while other clients that aren't weak remain.
void mpv_destroy(mpv_handle *ctx)
{
    static const auto f = reinterpret_cast<void (*)(mpv_handle *ctx)>(lazympv::symbol("mpv_destroy"));
    if (f)
        f(ctx);
}

// Can block while the core shuts down, so it matters which thread calls it.
void mpv_terminate_destroy(mpv_handle *ctx)
{
    static const auto f = reinterpret_cast<void (*)(mpv_handle *ctx)>(lazympv::symbol("mpv_terminate_destroy"));
    if (f)
        f(ctx);
}

mpv_handle * mpv_create_client(mpv_handle *ctx, const char *name)
{
    static const auto f = reinterpret_cast<mpv_handle * (*)(mpv_handle *ctx, const char *name)>(lazympv::symbol("mpv_create_client"));
    return f ? f(ctx, name) : nullptr;
}

// A weak client doesn't keep the core alive. Each name is looked up on its own, so a library that
// lacks only this function gives null here while mpv_create_client still works.
mpv_handle * mpv_create_weak_client(mpv_handle *ctx, const char *name)
{
    static const auto f = reinterpret_cast<mpv_handle * (*)(mpv_handle *ctx, const char *name)>(lazympv::symbol("mpv_create_weak_client"));
    return f ? f(ctx, name) : nullptr;
}

int mpv_load_config_file(mpv_handle *ctx, const char *filename)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char *filename)>(lazympv::symbol("mpv_load_config_file"));
    return f ? f(ctx, filename) : MPV_ERROR_GENERIC;
}

int64_t mpv_get_time_us(mpv_handle *ctx)
{
    static const auto f = reinterpret_cast<int64_t (*)(mpv_handle *ctx)>(lazympv::symbol("mpv_get_time_us"));
    // With this fallback the clock stands still: the difference between two readings is 0, and a
    // loop waiting for time to pass wouldn't end.
    return f ? f(ctx) : 0;
}

// Frees what the node points to, not the node itself, which stays the caller's.
void mpv_free_node_contents(mpv_node *node)
{
    static const auto f = reinterpret_cast<void (*)(mpv_node *node)>(lazympv::symbol("mpv_free_node_contents"));
    if (f)
        f(node);
}

// format says what data points to, for example a double for MPV_FORMAT_DOUBLE. Both pass through
// unread, so a mismatch isn't caught here.
int mpv_set_option(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char *name, mpv_format format, void *data)>(lazympv::symbol("mpv_set_option"));
    return f ? f(ctx, name, format, data) : MPV_ERROR_GENERIC;
}

int mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char *name, const char *data)>(lazympv::symbol("mpv_set_option_string"));
    return f ? f(ctx, name, data) : MPV_ERROR_GENERIC;
}

// args must end with a null pointer, as in {"loadfile", path, nullptr}, because no count is
// passed.
int mpv_command(mpv_handle *ctx, const char **args)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char **args)>(lazympv::symbol("mpv_command"));
    return f ? f(ctx, args) : MPV_ERROR_GENERIC;
}

int mpv_command_node(mpv_handle *ctx, mpv_node *args, mpv_node *result)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, mpv_node *args, mpv_node *result)>(lazympv::symbol("mpv_command_node"));
    // The fallback leaves result unwritten, so check the return value before reading or freeing
    // the node.
    return f ? f(ctx, args, result) : MPV_ERROR_GENERIC;
}

int mpv_command_ret(mpv_handle *ctx, const char **args, mpv_node *result)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char **args, mpv_node *result)>(lazympv::symbol("mpv_command_ret"));
    // Here too result holds nothing after a failure from the fallback.
    return f ? f(ctx, args, result) : MPV_ERROR_GENERIC;
}

// Takes the whole command as one string that libmpv parses, so spaces and quotes in a file name
// need escaping; mpv_command takes the arguments apart.
int mpv_command_string(mpv_handle *ctx, const char *args)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char *args)>(lazympv::symbol("mpv_command_string"));
    return f ? f(ctx, args) : MPV_ERROR_GENERIC;
}

int mpv_command_async(mpv_handle *ctx, uint64_t reply_userdata, const char **args)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, uint64_t reply_userdata, const char **args)>(lazympv::symbol("mpv_command_async"));
    // After a negative return no reply event with this reply_userdata follows, so wait for one
    // only on success.
    return f ? f(ctx, reply_userdata, args) : MPV_ERROR_GENERIC;
}

int mpv_command_node_async(mpv_handle *ctx, uint64_t reply_userdata, mpv_node *args)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, uint64_t reply_userdata, mpv_node *args)>(lazympv::symbol("mpv_command_node_async"));
    return f ? f(ctx, reply_userdata, args) : MPV_ERROR_GENERIC;
}

// reply_userdata is the value given when the command was started. Without the library no command
// was accepted, so there is nothing to abort.
void mpv_abort_async_command(mpv_handle *ctx, uint64_t reply_userdata)
{
    static const auto f = reinterpret_cast<void (*)(mpv_handle *ctx, uint64_t reply_userdata)>(lazympv::symbol("mpv_abort_async_command"));
    if (f)
        f(ctx, reply_userdata);
}

int mpv_set_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char *name, mpv_format format, void *data)>(lazympv::symbol("mpv_set_property"));
    return f ? f(ctx, name, format, data) : MPV_ERROR_GENERIC;
}

int mpv_set_property_string(mpv_handle *ctx, const char *name, const char *data)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char *name, const char *data)>(lazympv::symbol("mpv_set_property_string"));
    return f ? f(ctx, name, data) : MPV_ERROR_GENERIC;
}

int mpv_set_property_async(mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format, void *data)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format, void *data)>(lazympv::symbol("mpv_set_property_async"));
    // As with the asynchronous commands, a failure here means that no reply event will come.
    return f ? f(ctx, reply_userdata, name, format, data) : MPV_ERROR_GENERIC;
}

int mpv_get_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char *name, mpv_format format, void *data)>(lazympv::symbol("mpv_get_property"));
    // The fallback doesn't touch *data: a variable that was uninitialised before the call still
    // is, unless the return value is checked.
    return f ? f(ctx, name, format, data) : MPV_ERROR_GENERIC;
}

// The caller owns the string and releases it with mpv_free. Null stands for an unreadable property
// as well as for a missing library.
char * mpv_get_property_string(mpv_handle *ctx, const char *name)
{
    static const auto f = reinterpret_cast<char * (*)(mpv_handle *ctx, const char *name)>(lazympv::symbol("mpv_get_property_string"));
    return f ? f(ctx, name) : nullptr;
}

// Gives the value formatted for display; ownership and the null check are as for
// mpv_get_property_string.
char * mpv_get_property_osd_string(mpv_handle *ctx, const char *name)
{
    static const auto f = reinterpret_cast<char * (*)(mpv_handle *ctx, const char *name)>(lazympv::symbol("mpv_get_property_osd_string"));
    return f ? f(ctx, name) : nullptr;
}

// Success only means that the request was queued; the value arrives later through mpv_wait_event.
int mpv_get_property_async(mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format)>(lazympv::symbol("mpv_get_property_async"));
    return f ? f(ctx, reply_userdata, name, format) : MPV_ERROR_GENERIC;
}

// reply_userdata comes back with each change event and is also the key that mpv_unobserve_property
// needs.
int mpv_observe_property(mpv_handle *mpv, uint64_t reply_userdata, const char *name, mpv_format format)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *mpv, uint64_t reply_userdata, const char *name, mpv_format format)>(lazympv::symbol("mpv_observe_property"));
    return f ? f(mpv, reply_userdata, name, format) : MPV_ERROR_GENERIC;
}

// On success libmpv returns the number of observations removed, which may be above 0, so only a
// negative value is a failure.
int mpv_unobserve_property(mpv_handle *mpv, uint64_t registered_reply_userdata)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *mpv, uint64_t registered_reply_userdata)>(lazympv::symbol("mpv_unobserve_property"));
    return f ? f(mpv, registered_reply_userdata) : MPV_ERROR_GENERIC;
}

const char * mpv_event_name(mpv_event_id event)
{
    static const auto f = reinterpret_cast<const char * (*)(mpv_event_id event)>(lazympv::symbol("mpv_event_name"));
    return f ? f(event) : "libmpv is not available";
}

// On success dst is to be released with mpv_free_node_contents; the fallback leaves it unwritten.
int mpv_event_to_node(mpv_node *dst, mpv_event *src)
{
    static const auto f = reinterpret_cast<int (*)(mpv_node *dst, mpv_event *src)>(lazympv::symbol("mpv_event_to_node"));
    return f ? f(dst, src) : MPV_ERROR_GENERIC;
}

int mpv_request_event(mpv_handle *ctx, mpv_event_id event, int enable)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, mpv_event_id event, int enable)>(lazympv::symbol("mpv_request_event"));
    return f ? f(ctx, event, enable) : MPV_ERROR_GENERIC;
}

int mpv_request_log_messages(mpv_handle *ctx, const char *min_level)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char *min_level)>(lazympv::symbol("mpv_request_log_messages"));
    return f ? f(ctx, min_level) : MPV_ERROR_GENERIC;
}

mpv_event * mpv_wait_event(mpv_handle *ctx, double timeout)
{
    static const auto f = reinterpret_cast<mpv_event * (*)(mpv_handle *ctx, double timeout)>(lazympv::symbol("mpv_wait_event"));
    // libmpv itself returns an event even on a timeout, MPV_EVENT_NONE, so this null needs a check
    // before event_id is read. The fallback also returns at once whatever the timeout, so a loop
    // relying on the wait would spin.
    return f ? f(ctx, timeout) : nullptr;
}

// Makes a blocked mpv_wait_event return. The fallback of that function never blocks, so doing
// nothing here leaves no waiter stuck.
void mpv_wakeup(mpv_handle *ctx)
{
    static const auto f = reinterpret_cast<void (*)(mpv_handle *ctx)>(lazympv::symbol("mpv_wakeup"));
    if (f)
        f(ctx);
}

// libmpv may call cb from its own threads, so cb should only signal another thread and not call
// libmpv. d must stay valid as long as the callback is set.
void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d)
{
    static const auto f = reinterpret_cast<void (*)(mpv_handle *ctx, void (*cb)(void *d), void *d)>(lazympv::symbol("mpv_set_wakeup_callback"));
    if (f)
        f(ctx, cb, d);
}

// Blocks until pending asynchronous requests are done; without the library none were accepted and
// it returns at once.
void mpv_wait_async_requests(mpv_handle *ctx)
{
    static const auto f = reinterpret_cast<void (*)(mpv_handle *ctx)>(lazympv::symbol("mpv_wait_async_requests"));
    if (f)
        f(ctx);
}

int mpv_hook_add(mpv_handle *ctx, uint64_t reply_userdata, const char *name, int priority)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, uint64_t reply_userdata, const char *name, int priority)>(lazympv::symbol("mpv_hook_add"));
    return f ? f(ctx, reply_userdata, name, priority) : MPV_ERROR_GENERIC;
}

// id comes from the hook event. Playback stays held at the hook until this is called for it.
int mpv_hook_continue(mpv_handle *ctx, uint64_t id)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, uint64_t id)>(lazympv::symbol("mpv_hook_continue"));
    return f ? f(ctx, id) : MPV_ERROR_GENERIC;
}

int mpv_get_wakeup_pipe(mpv_handle *ctx)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx)>(lazympv::symbol("mpv_get_wakeup_pipe"));
    // The fallback is negative and so not a descriptor; test for that before polling it.
    return f ? f(ctx) : MPV_ERROR_GENERIC;
}

int mpv_render_context_create(mpv_render_context **res, mpv_handle *mpv, mpv_render_param *params)
{
    static const auto f = reinterpret_cast<int (*)(mpv_render_context **res, mpv_handle *mpv, mpv_render_param *params)>(lazympv::symbol("mpv_render_context_create"));
    // The fallback doesn't write *res, so a pointer that wasn't set to null beforehand must not be
    // used after a failure.
    return f ? f(res, mpv, params) : MPV_ERROR_GENERIC;
}

int mpv_render_context_set_parameter(mpv_render_context *ctx, mpv_render_param param)
{
    static const auto f = reinterpret_cast<int (*)(mpv_render_context *ctx, mpv_render_param param)>(lazympv::symbol("mpv_render_context_set_parameter"));
    return f ? f(ctx, param) : MPV_ERROR_GENERIC;
}

// param is passed by value, but its data member points to where the answer goes; the fallback
// leaves that place unwritten.
int mpv_render_context_get_info(mpv_render_context *ctx, mpv_render_param param)
{
    static const auto f = reinterpret_cast<int (*)(mpv_render_context *ctx, mpv_render_param param)>(lazympv::symbol("mpv_render_context_get_info"));
    return f ? f(ctx, param) : MPV_ERROR_GENERIC;
}

void mpv_render_context_set_update_callback(mpv_render_context *ctx, mpv_render_update_fn callback, void *callback_ctx)
{
    static const auto f = reinterpret_cast<void (*)(mpv_render_context *ctx, mpv_render_update_fn callback, void *callback_ctx)>(lazympv::symbol("mpv_render_context_set_update_callback"));
    if (f)
        f(ctx, callback, callback_ctx);
}

uint64_t mpv_render_context_update(mpv_render_context *ctx)
{
    static const auto f = reinterpret_cast<uint64_t (*)(mpv_render_context *ctx)>(lazympv::symbol("mpv_render_context_update"));
    // 0 has no flag set, MPV_RENDER_UPDATE_FRAME included, so a caller that tests it finds no new
    // frame to draw.
    return f ? f(ctx) : 0;
}

int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params)
{
    static const auto f = reinterpret_cast<int (*)(mpv_render_context *ctx, mpv_render_param *params)>(lazympv::symbol("mpv_render_context_render"));
    // The fallback draws nothing, and the target keeps what it held.
    return f ? f(ctx, params) : MPV_ERROR_GENERIC;
}

void mpv_render_context_report_swap(mpv_render_context *ctx)
{
    static const auto f = reinterpret_cast<void (*)(mpv_render_context *ctx)>(lazympv::symbol("mpv_render_context_report_swap"));
    if (f)
        f(ctx);
}

// Must run before the mpv handle the context was made from is destroyed; nothing here enforces
// that order.
void mpv_render_context_free(mpv_render_context *ctx)
{
    static const auto f = reinterpret_cast<void (*)(mpv_render_context *ctx)>(lazympv::symbol("mpv_render_context_free"));
    if (f)
        f(ctx);
}

// libmpv calls open_fn with user_data when a URL of this protocol is opened, so user_data must
// outlive that use.
int mpv_stream_cb_add_ro(mpv_handle *ctx, const char *protocol, void *user_data, mpv_stream_cb_open_ro_fn open_fn)
{
    static const auto f = reinterpret_cast<int (*)(mpv_handle *ctx, const char *protocol, void *user_data, mpv_stream_cb_open_ro_fn open_fn)>(lazympv::symbol("mpv_stream_cb_add_ro"));
    return f ? f(ctx, protocol, user_data, open_fn) : MPV_ERROR_GENERIC;
}

} // extern "C"
