// The least work each benchmarked walk needs, with nothing around it: the floor the benchmarks
// hold ours against. No error handling beyond skipping what cannot be read.
//
//   floor-walk search THREADS ROOT is|extension|contains TEXT
//       prints the path of every item below ROOT (ROOT itself included) whose name is TEXT, has
//       the extension TEXT or contains TEXT; folders whose extension names a package kind are not
//       entered, nor those whose FinderInfo says they are packages (each folder's attribute names
//       are listed once it is open, by its descriptor, and the FinderInfo read only when listed)
//   floor-walk size THREADS ROOT
//       prints the sum of the sizes of everything below ROOT (an fstat per folder, for its
//       identity, a statx per entry that is not a folder, and the length of each regular file's
//       resource fork attribute, read only when a listing of its attribute names holds it)
//   floor-walk rows PATHS
//       prints "size mtime folder name" for each path listed in the file PATHS (statx each, and
//       a regular file's size with the length of its resource fork attribute, as a row counts)
//   floor-walk children FOLDER
//       prints "size mtime folder name" for each entry of FOLDER (getdents64, statx each, the
//       fork's length as for rows), the size of a folder as "-"; each folder's entries are
//       counted (openat, getdents64)
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

// The record layout that SYS_getdents64 writes, declared here because the raw call is used in
// place of readdir. Records differ in length, as d_name runs to its ending zero, so the next one
// is found through d_reclen and not through sizeof.
struct linux_dirent64 {
    uint64_t d_ino;
    int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

enum { BUFFER = 64 * 1024 };

// Calls visit(folder, entry, context) for every entry of the open folder but "." and "..".
static void for_each_entry(int folder, char* buffer,
                           void (*visit)(int folder, const struct linux_dirent64* entry, void* context),
                           void* context) {
    for (;;) {
        // Each call returns as many whole records as fit. 0 means the folder is used up and a
        // negative result an error; both end the loop.
        const long read = syscall(SYS_getdents64, folder, buffer, BUFFER);
        if (read <= 0) return;
        for (long at = 0; at < read;) {
            const struct linux_dirent64* entry = (const struct linux_dirent64*)(buffer + at);
            // Advanced before the test below, so that its continue still moves on to the next
            // record.
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            visit(folder, entry, context);
        }
    }
}

// ---- output: each thread fills its own buffer and writes it whole under one lock ----

static pthread_mutex_t output_lock = PTHREAD_MUTEX_INITIALIZER;

// Belongs to one thread, so filling it takes no lock; only flush_out does.
struct out {
    char data[BUFFER];
    size_t used;
};

// The lock is held over the whole loop because write may take only part of the data. Otherwise
// another thread's output could land in the middle of a line.
static void flush_out(struct out* out) {
    pthread_mutex_lock(&output_lock);
    for (size_t at = 0; at < out->used;) {
        ssize_t wrote = write(1, out->data + at, out->used - at);
        if (wrote <= 0) break;
        at += (size_t)wrote;
    }
    pthread_mutex_unlock(&output_lock);
    out->used = 0;
}

// A line built from several pieces may straddle two flushes. Only put_row builds lines this way,
// and the modes that use it run on one thread.
static void put_bytes(struct out* out, const char* bytes, size_t length) {
    if (out->used + length > sizeof out->data) flush_out(out);
    memcpy(out->data + out->used, bytes, length);
    out->used += length;
}

static void put_path(struct out* out, const char* folder, size_t folder_length, const char* name) {
    const size_t name_length = strlen(name);
    // The 2 covers the slash that may be added and the newline. Making room for the whole line at
    // once keeps it within one flush, so lines of different search threads do not mix.
    if (out->used + folder_length + name_length + 2 > sizeof out->data) flush_out(out);
    char* at = out->data + out->used;
    memcpy(at, folder, folder_length);
    at += folder_length;
    // A root such as "/" already ends in a slash: with the name "etc" it gives "/etc", not
    // "//etc".
    if (folder_length > 0 && folder[folder_length - 1] != '/') *at++ = '/';
    memcpy(at, name, name_length);
    at += name_length;
    *at++ = '\n';
    out->used = (size_t)(at - out->data);
}

// ---- a shared stack of folders still to list ----

// An open folder, closed when the last of its subfolders has been opened from it.
struct open_folder {
    int fd;
    atomic_int holders;
};

static void release_folder(struct open_folder* folder) {
    if (folder && atomic_fetch_sub(&folder->holders, 1) == 1) {
        close(folder->fd);
        free(folder);
    }
}

// A folder still to list: its name in the open folder above it (the root: its path as given).
struct pending {
    struct open_folder* parent;
    char* path;
    size_t name_at;
};

static struct {
    pthread_mutex_t lock;
    pthread_cond_t changed;
    struct pending* items;
    size_t count, capacity;
    unsigned busy, waiting;
    pthread_t* threads;     // those started beside the first
    unsigned started, most;
} stack = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, NULL, 0, 0, 0, 0, NULL, 0, 0};

static void push_locked(struct pending folder) {
    if (stack.count == stack.capacity) {
        stack.capacity = stack.capacity ? stack.capacity * 2 : 1024;
        stack.items = realloc(stack.items, stack.capacity * sizeof *stack.items);
    }
    stack.items[stack.count++] = folder;
}

// ---- what the walks do per entry ----

enum mode { SEARCH, SIZE };
enum match { IS, EXTENSION, CONTAINS };

// main sets these before the threads start and nothing changes them afterwards, so reading them
// needs no lock. total is added to by several workers and is therefore atomic.
static enum mode mode;
static enum match match;
static const char* text;
static size_t text_length;
static atomic_llong total;

static const char* const package_extensions[] = {
    "app",  "appex", "bundle", "framework", "kext",     "key",        "mdimporter",  "mpkg",
    "numbers", "pages", "photoslibrary", "pkg", "plugin", "prefpane", "qlgenerator", "rtfd",
    "saver", "scptd", "sparsebundle", "wdgt", "xcodeproj", "xcworkspace"};

// Answers what follows the last dot, or NULL. A leading dot does not count: ".bashrc" has no
// extension, "a.tar.gz" has "gz", and "name." has an empty one.
static const char* extension_of(const char* name) {
    const char* dot = strrchr(name, '.');
    return dot && dot != name ? dot + 1 : NULL;
}

static int has_package_extension(const char* name) {
    const char* extension = extension_of(name);
    if (extension) {
        for (size_t i = 0; i < sizeof package_extensions / sizeof *package_extensions; ++i)
            if (strcasecmp(extension, package_extensions[i]) == 0) return 1;
    }
    return 0;
}

// Whether a list of attribute names as listxattr answers it (`listed` bytes, or -1 when it could
// not be had) may hold `key`.
static int may_hold(const char* names, long listed, const char* key) {
    if (listed < 0) return 1;
    for (long at = 0; at < listed; at += (long)strlen(names + at) + 1)
        if (strcmp(names + at, key) == 0) return 1;
    return 0;
}

// Whether the opened folder's FinderInfo says it is a package: read by its descriptor, and only
// when its list of attribute names holds it (a folder without attributes costs one listing, about
// half of a read by name).
static int is_package_folder(int fd) {
    static const char key[] = "user.com.apple.FinderInfo";
    char names[512];
    if (!may_hold(names, flistxattr(fd, names, sizeof names), key)) return 0;
    unsigned char info[32];
    long read = fgetxattr(fd, key, info, sizeof info);
    return read >= 10 && (info[8] & 0x20);  // the has-bundle flag
}

static int name_matches(const char* name) {
    switch (match) {
        case IS: return strcmp(name, text) == 0;
        // TEXT is given without its dot: "txt" matches "a.txt", while ".txt" can match nothing, as
        // an extension here never holds a dot.
        case EXTENSION: {
            const char* extension = extension_of(name);
            return extension && strcmp(extension, text) == 0;
        }
        case CONTAINS: return strstr(name, text) != NULL;
    }
    return 0;
}

// The length of the resource fork attribute of `name` in `folder` (AT_FDCWD: a path); 0 for none.
static long long fork_length(int folder, const char* name) {
    struct {
        uint64_t value;
        uint32_t size, flags;
    } args = {0, 0, 0};
    long fork = syscall(464 /* getxattrat */, folder, name, AT_SYMLINK_NOFOLLOW, "user.com.apple.ResourceFork", &args,
                        sizeof args);
    return fork > 0 ? fork : 0;
}

// As fork_length, for a walk where most files have no attributes at all: their names are listed
// first (listxattrat), and the fork read only when they hold it.
static long long listed_fork_length(int folder, const char* name) {
    char names[512];
    const long listed = syscall(465 /* listxattrat */, folder, name, AT_SYMLINK_NOFOLLOW, names, sizeof names);
    return may_hold(names, listed, "user.com.apple.ResourceFork") ? fork_length(folder, name) : 0;
}

static long long entry_size(int folder, const char* name, unsigned char type) {
    struct statx status;
    if (statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_SIZE, &status) != 0) return 0;
    return (long long)status.stx_size + (type == DT_REG ? listed_fork_length(folder, name) : 0);
}

struct found {
    struct pending* items;
    size_t count, capacity;
};

struct listing {
    const char* path;
    size_t path_length;
    struct open_folder* folder;
    struct out* out;
    struct found* found;
    long long sum;
};

static void visit_in_walk(int folder, const struct linux_dirent64* entry, void* context) {
    struct listing* listing = context;
    const char* name = entry->d_name;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
        struct statx status;
        if (statx(folder, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE, &status) == 0)
            type = S_ISDIR(status.stx_mode) ? DT_DIR : S_ISREG(status.stx_mode) ? DT_REG : DT_LNK;
    }
    if (mode == SEARCH && name_matches(name)) put_path(listing->out, listing->path, listing->path_length, name);
    if (type == DT_DIR) {
        if (mode == SEARCH && has_package_extension(name)) return;
        const size_t path_length = listing->path_length;
        const int slash = !(path_length && listing->path[path_length - 1] == '/');
        const size_t name_length = strlen(name);
        char* below = malloc(path_length + slash + name_length + 1);
        memcpy(below, listing->path, path_length);
        if (slash) below[path_length] = '/';
        memcpy(below + path_length + slash, name, name_length + 1);
        struct found* found = listing->found;
        if (found->count == found->capacity) {
            found->capacity = found->capacity ? found->capacity * 2 : 64;
            found->items = realloc(found->items, found->capacity * sizeof *found->items);
        }
        atomic_fetch_add(&listing->folder->holders, 1);
        found->items[found->count++] = (struct pending){listing->folder, below, path_length + slash};
    } else if (mode == SIZE) {
        listing->sum += entry_size(folder, name, type);
    }
}

// Lists one folder, opened relative to the folder above it, and adds its subfolders to `found`.
static void list_folder(struct pending folder, char* buffer, struct out* out, struct found* found) {
    const int above = folder.parent ? folder.parent->fd : AT_FDCWD;
    const int fd = openat(above, folder.path + folder.name_at, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    release_folder(folder.parent);
    if (fd < 0) return;
    if (mode == SEARCH && folder.parent && is_package_folder(fd)) {
        close(fd);
        return;
    }
    // A folder reached twice through a bind mount counts once: that takes each folder's identity.
    struct stat identity;
    if (mode == SIZE && fstat(fd, &identity) != 0) {
        close(fd);
        return;
    }
    struct open_folder* open = malloc(sizeof *open);
    open->fd = fd;
    atomic_init(&open->holders, 1);
    struct listing listing = {folder.path, strlen(folder.path), open, out, found, 0};
    for_each_entry(fd, buffer, visit_in_walk, &listing);
    release_folder(open);
    if (listing.sum) atomic_fetch_add(&total, listing.sum);
}

// Each worker goes on with the last folder it found itself and shares the rest, waking one waiting
// worker for each folder it shares, or starting one when none waits: a chain of folders is walked
// by the first thread alone, without touching the stack.
static void* worker(void* unused) {
    (void)unused;
    char* buffer = malloc(BUFFER);
    struct out* out = malloc(sizeof *out);
    out->used = 0;
    struct found found = {NULL, 0, 0};
    pthread_mutex_lock(&stack.lock);
    for (;;) {
        ++stack.waiting;
        while (stack.count == 0 && stack.busy > 0) pthread_cond_wait(&stack.changed, &stack.lock);
        --stack.waiting;
        if (stack.count == 0) break;
        struct pending folder = stack.items[--stack.count];
        ++stack.busy;
        pthread_mutex_unlock(&stack.lock);
        for (;;) {
            list_folder(folder, buffer, out, &found);
            free(folder.path);
            if (found.count == 0) break;
            folder = found.items[--found.count];
            if (found.count == 0) continue;
            pthread_mutex_lock(&stack.lock);
            for (size_t i = 0; i < found.count; ++i) push_locked(found.items[i]);
            for (size_t i = 0; i < found.count && i < stack.waiting; ++i) pthread_cond_signal(&stack.changed);
            // Folders no thread waits for start another, while there may be more.
            for (size_t i = stack.waiting; i < found.count && stack.started < stack.most; ++i)
                pthread_create(&stack.threads[stack.started++], NULL, worker, NULL);
            pthread_mutex_unlock(&stack.lock);
            found.count = 0;
        }
        pthread_mutex_lock(&stack.lock);
        if (--stack.busy == 0 && stack.count == 0) pthread_cond_broadcast(&stack.changed);
    }
    pthread_mutex_unlock(&stack.lock);
    flush_out(out);
    free(out);
    free(buffer);
    free(found.items);
    return NULL;
}

static int walk(int threads, const char* root) {
    struct stat status;
    if (lstat(root, &status) != 0) return 1;
    if (mode == SEARCH) {
        // The starting item is judged as any other.
        const char* slash = strrchr(root, '/');
        const char* name = slash && slash[1] ? slash + 1 : root;
        if (name_matches(name)) printf("%s\n", root);
        fflush(stdout);
    }
    push_locked((struct pending){NULL, strdup(root), 0});
    stack.most = threads > 1 ? (unsigned)threads - 1 : 0;
    stack.threads = calloc(stack.most + 1, sizeof *stack.threads);
    worker(NULL);
    pthread_mutex_lock(&stack.lock);
    const unsigned started = stack.started;
    stack.most = 0;
    pthread_mutex_unlock(&stack.lock);
    for (unsigned i = 0; i < started; ++i) pthread_join(stack.threads[i], NULL);
    if (mode == SIZE) printf("%lld\n", (long long)atomic_load(&total));
    return 0;
}

// ---- rows: statx of each path, printed as find -printf '%s %T@ %h %f\n' would ----

static void put_row(struct out* out, const struct statx* status, int without_size, const char* folder,
                    size_t folder_length, const char* name) {
    char line[64];
    const int length =
        without_size ? snprintf(line, sizeof line, "- %lld.%09u ", (long long)status->stx_mtime.tv_sec,
                                status->stx_mtime.tv_nsec)
                     : snprintf(line, sizeof line, "%lld %lld.%09u ", (long long)status->stx_size,
                                (long long)status->stx_mtime.tv_sec, status->stx_mtime.tv_nsec);
    put_bytes(out, line, (size_t)length);
    put_bytes(out, folder, folder_length);
    put_bytes(out, " ", 1);
    put_bytes(out, name, strlen(name));
    put_bytes(out, "\n", 1);
}

static int rows(const char* list) {
    FILE* input = fopen(list, "r");
    if (!input) return 1;
    static struct out out;
    char* line = NULL;
    size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&line, &capacity, input)) > 0) {
        if (line[length - 1] == '\n') line[--length] = 0;
        if (length == 0) continue;
        struct statx status;
        if (statx(AT_FDCWD, line, AT_SYMLINK_NOFOLLOW, STATX_SIZE | STATX_MTIME | STATX_TYPE, &status) != 0) continue;
        char* slash = strrchr(line, '/');
        if (!slash) continue;
        if (S_ISREG(status.stx_mode)) status.stx_size += fork_length(AT_FDCWD, line);
        put_row(&out, &status, 0, line, (size_t)(slash - line), slash + 1);
    }
    flush_out(&out);
    free(line);
    fclose(input);
    return 0;
}

struct child_rows {
    const char* path;
    size_t path_length;
    struct out* out;
    long counted;
};

static void count_entry(int folder, const struct linux_dirent64* entry, void* context) {
    (void)folder;
    (void)entry;
    ++*(long*)context;
}

// A folder's row has no size ("-") and counts the folder's entries.
static void visit_child(int folder, const struct linux_dirent64* entry, void* context) {
    struct child_rows* rows = context;
    struct statx status;
    if (statx(folder, entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_SIZE | STATX_MTIME | STATX_TYPE, &status) != 0) return;
    if (S_ISDIR(status.stx_mode)) {
        const int below = openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (below >= 0) {
            static char buffer[BUFFER];
            long count = 0;
            for_each_entry(below, buffer, count_entry, &count);
            close(below);
            rows->counted += count;
        }
    }
    if (S_ISREG(status.stx_mode)) status.stx_size += fork_length(folder, entry->d_name);
    put_row(rows->out, &status, S_ISDIR(status.stx_mode), rows->path, rows->path_length, entry->d_name);
}

static int children(const char* path) {
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return 1;
    static struct out out;
    static char buffer[BUFFER];
    size_t path_length = strlen(path);
    while (path_length > 1 && path[path_length - 1] == '/') --path_length;
    struct child_rows rows = {path, path_length, &out, 0};
    for_each_entry(folder, buffer, visit_child, &rows);
    flush_out(&out);
    close(folder);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 6 && strcmp(argv[1], "search") == 0) {
        mode = SEARCH;
        if (strcmp(argv[4], "is") == 0) match = IS;
        else if (strcmp(argv[4], "extension") == 0) match = EXTENSION;
        else if (strcmp(argv[4], "contains") == 0) match = CONTAINS;
        else return 2;
        text = argv[5];
        text_length = strlen(text);
        return walk(atoi(argv[2]), argv[3]);
    }
    if (argc == 4 && strcmp(argv[1], "size") == 0) {
        mode = SIZE;
        return walk(atoi(argv[2]), argv[3]);
    }
    if (argc == 3 && strcmp(argv[1], "rows") == 0) return rows(argv[2]);
    if (argc == 3 && strcmp(argv[1], "children") == 0) return children(argv[2]);
    fprintf(stderr, "usage: see the top of floor-walk.c\n");
    return 2;
}
