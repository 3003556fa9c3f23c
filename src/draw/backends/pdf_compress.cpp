// Deflating the content streams of a PDF document: one deflate state and one
// output buffer per document for the streams deflated in place (reset between
// streams, which gives the same bytes as a fresh state), and worker threads
// that deflate the full and the page-final streams while the drawing goes on.
//
// A stream handed to the workers is written when it is done, in the order the
// streams were ended.  What the document writes after it (its "endstream",
// page and font objects, the next stream's object line) is kept in memory
// behind it, with the objects that begin there, until the stream is written;
// so the document is the same byte for byte as when every stream is deflated
// in place.
#include <zlib.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "draw/backends/pdf_writer.h"

namespace {

constexpr int kContentCapacity = 300000;
constexpr unsigned kMaxWorkers = 4;
// Streams go to the workers in batches of about this many bytes (a worker
// takes the streams waiting up to it at once), so that short page streams
// do not cost a hand-over each.
constexpr size_t kBatchBytes = 64 * 1024;
// Streams in flight per worker before the writer waits for the oldest.
constexpr unsigned kStreamsPerWorker = 12;
// Bytes written behind pending streams before the writer waits for them.
constexpr int kMaxDeferred = 1 << 20;

std::atomic<int> g_worker_limit{-1};

// Room zlib is given for a stream of n bytes, as the sequential writer gives it.
size_t packed_room(int n) { return static_cast<size_t>(n) + static_cast<size_t>(n) / 100 + 13; }

// Deflates n bytes with a state made by deflateInit at the default level into
// out (packed_room(n) bytes); the length, or -1 when zlib failed.
int deflate_with(z_stream *z, const unsigned char *data, int n, unsigned char *out) {
  if (deflateReset(z) != Z_OK) return -1;
  z->next_in = const_cast<unsigned char *>(data);
  z->avail_in = static_cast<uInt>(n);
  z->next_out = out;
  z->avail_out = static_cast<uInt>(packed_room(n));
  const int r = deflate(z, Z_FINISH);
  const int length = static_cast<int>(z->total_out);
  return r == Z_STREAM_END ? length : -1;
}

bool init_deflater(z_stream *z) {
  std::memset(z, 0, sizeof *z);
  return deflateInit(z, Z_DEFAULT_COMPRESSION) == Z_OK;
}

struct Mark {
  int object;  // object that begins in the deferred bytes
  int at;      // its offset in them
};

struct Job {
  unsigned char *input = nullptr;  // the stream's data (a content buffer)
  int input_length = 0;
  unsigned char *output = nullptr;  // room for the deflated data
  int output_length = -1;           // -1: deflating failed, written plain
  bool done = false;
  // What the document writes after this stream, until the next one.
  std::vector<unsigned char> deferred;
  std::vector<Mark> marks;
};

}  // namespace

// The document's own deflate state and output buffer.
struct PdfDeflater {
  z_stream z;
  bool ready = false;
  unsigned char *out = nullptr;
  size_t out_capacity = 0;
};

struct PdfCompressor {
  std::mutex mutex;
  std::condition_variable work;
  std::condition_variable finished;
  std::deque<Job *> queue;    // waiting for a worker
  size_t queued_bytes = 0;    // their input bytes
  std::deque<Job *> pending;  // in document order, until written
  std::vector<std::thread> workers;
  unsigned idle = 0;  // workers waiting for a stream
  unsigned max_workers = 0;
  unsigned max_in_flight = 0;
  bool stop = false;
  // Buffers of written streams, for the next ones.
  std::vector<unsigned char *> spare_inputs;
  std::vector<unsigned char *> spare_outputs;
};

namespace {

void worker_loop(PdfCompressor *c) {
  z_stream z;
  const bool ready = init_deflater(&z);
  std::unique_lock<std::mutex> lock(c->mutex);
  for (;;) {
    ++c->idle;
    c->work.wait(lock, [c] { return c->stop || !c->queue.empty(); });
    --c->idle;
    if (c->queue.empty()) break;
    // The streams waiting, in order, up to a batch.
    Job *batch[64];
    int n = 0;
    size_t bytes = 0;
    while (!c->queue.empty() && n < 64 && bytes < kBatchBytes) {
      batch[n] = c->queue.front();
      c->queue.pop_front();
      bytes += static_cast<size_t>(batch[n++]->input_length);
    }
    c->queued_bytes -= bytes;
    lock.unlock();
    int lengths[64];
    for (int i = 0; i < n; ++i)
      lengths[i] = ready ? deflate_with(&z, batch[i]->input, batch[i]->input_length, batch[i]->output) : -1;
    lock.lock();
    for (int i = 0; i < n; ++i) {
      batch[i]->output_length = lengths[i];
      batch[i]->done = true;
    }
    c->finished.notify_all();
  }
  lock.unlock();
  if (ready) deflateEnd(&z);
}

unsigned worker_count() {
  const int limit = g_worker_limit.load();
  if (limit >= 0) return limit < static_cast<int>(kMaxWorkers) ? static_cast<unsigned>(limit) : kMaxWorkers;
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores < 2) return 0;
  return cores - 1 < kMaxWorkers ? cores - 1 : kMaxWorkers;
}

PdfCompressor *start_compressor() {
  const unsigned n = worker_count();
  if (n == 0) return nullptr;
  PdfCompressor *c = new (std::nothrow) PdfCompressor;
  if (!c) return nullptr;
  c->max_workers = n;
  c->max_in_flight = (n + 2) * kStreamsPerWorker;
  return c;
}

// One more worker when none is free for the streams waiting and the limit
// allows; false when there is none at all.  Called with the lock held.
bool add_worker(PdfCompressor *c) {
  if (c->workers.size() < c->max_workers && c->idle < c->queue.size()) {
    try {
      c->workers.emplace_back(worker_loop, c);
    } catch (...) {
    }
  }
  return !c->workers.empty();
}

unsigned char *take_buffer(std::vector<unsigned char *> *spares, size_t size) {
  if (!spares->empty()) {
    unsigned char *b = spares->back();
    spares->pop_back();
    return b;
  }
  return static_cast<unsigned char *>(std::malloc(size));
}

void keep_buffer(PdfCompressor *c, std::vector<unsigned char *> *spares, unsigned char *b) {
  if (!b) return;
  if (spares->size() <= c->max_in_flight) {
    try {
      spares->push_back(b);
      return;
    } catch (...) {
    }
  }
  std::free(b);
}

void free_job(Job *job) {
  std::free(job->input);
  std::free(job->output);
  delete job;
}

// Writes the deferred bytes of a written stream, recording the offsets of the
// objects that begin in them.
void write_deferred(PdfState *pdf, const Job *job) {
  int at = 0;
  for (const Mark &m : job->marks) {
    if (m.at > at) pdf_emit(pdf, job->deferred.data() + at, m.at - at);
    at = m.at;
    if (m.object < pdf->table_capacity) pdf->object_offsets[m.object] = pdf->bytes_written;
  }
  const int size = static_cast<int>(job->deferred.size());
  if (size > at) pdf_emit(pdf, job->deferred.data() + at, size - at);
}

PdfDeflater *document_deflater(PdfState *pdf) {
  if (!pdf->deflater) {
    PdfDeflater *d = new (std::nothrow) PdfDeflater;
    if (d && !init_deflater(&d->z)) {
      delete d;
      d = nullptr;
    }
    if (d) d->ready = true;
    pdf->deflater = d;
  }
  return pdf->deflater;
}

// Writes the oldest pending stream and what follows it, waiting for it when
// wait is set (and deflating streams no worker has taken yet meanwhile);
// false when there is none (or it is not done and wait is not set).
bool write_oldest(PdfState *pdf, bool wait) {
  PdfCompressor *c = pdf->compressor;
  Job *job;
  {
    std::unique_lock<std::mutex> lock(c->mutex);
    if (c->pending.empty()) return false;
    job = c->pending.front();
    while (!job->done) {
      if (!wait) return false;
      // The workers take what waits, however little; the writer deflates
      // the oldest itself when it is still waiting.
      c->work.notify_all();
      PdfDeflater *d = c->queue.empty() ? nullptr : document_deflater(pdf);
      if (!d) {
        c->finished.wait(lock, [job] { return job->done; });
        break;
      }
      Job *mine = c->queue.front();
      c->queue.pop_front();
      c->queued_bytes -= static_cast<size_t>(mine->input_length);
      lock.unlock();
      const int length = deflate_with(&d->z, mine->input, mine->input_length, mine->output);
      lock.lock();
      mine->output_length = length;
      mine->done = true;
    }
    c->pending.pop_front();
  }
  pdf->async_pending--;
  pdf->deferred_bytes -= static_cast<int64_t>(job->deferred.size());
  // The stream being collected keeps its buffer; these bytes go out directly.
  const uint8_t in_stream = pdf->in_stream;
  pdf->in_stream = 0;
  pdf->draining = 1;
  pdf_write_stream_data(pdf, job->input, job->input_length, job->output_length >= 0 ? job->output : nullptr,
                        job->output_length, "<< /Length", "");
  write_deferred(pdf, job);
  pdf->draining = 0;
  pdf->in_stream = in_stream;
  keep_buffer(c, &c->spare_inputs, job->input);
  keep_buffer(c, &c->spare_outputs, job->output);
  delete job;
  return true;
}

}  // namespace

void pdf_compress_workers(int n) { g_worker_limit.store(n); }

void pdf_write_collected(PdfState *pdf, const unsigned char *data, int n, const char *head, const char *indent) {
  PdfDeflater *d = document_deflater(pdf);
  // Content streams reuse one output buffer; a larger image gets its own.
  const size_t room = packed_room(n);
  unsigned char *out = nullptr;
  bool own = false;
  if (d && room <= packed_room(kContentCapacity)) {
    if (!d->out) {
      d->out = static_cast<unsigned char *>(std::malloc(packed_room(kContentCapacity)));
      d->out_capacity = d->out ? packed_room(kContentCapacity) : 0;
    }
    out = d->out;
  } else if (d) {
    out = static_cast<unsigned char *>(std::malloc(room));
    own = true;
  }
  const int length = out ? deflate_with(&d->z, data, n, out) : -1;
  pdf_write_stream_data(pdf, data, n, length >= 0 ? out : nullptr, length, head, indent);
  if (own) std::free(out);
}

void pdf_deflater_free(PdfState *pdf) {
  PdfDeflater *d = pdf->deflater;
  if (!d) return;
  if (d->ready) deflateEnd(&d->z);
  std::free(d->out);
  delete d;
  pdf->deflater = nullptr;
}

bool pdf_compress_handoff(PdfState *pdf, bool start) {
  if (!pdf->compress || !pdf->buffering || !pdf->stream_buffer || pdf->stream_buffer != pdf->content_buffer)
    return false;
  if (!pdf->compressor) {
    if (!start) return false;
    pdf->compressor = start_compressor();
  }
  PdfCompressor *c = pdf->compressor;
  if (!c) return false;
  unsigned char *next = take_buffer(&c->spare_inputs, kContentCapacity);
  unsigned char *output = next ? take_buffer(&c->spare_outputs, packed_room(kContentCapacity)) : nullptr;
  Job *job = output ? new (std::nothrow) Job : nullptr;
  if (!job) {
    keep_buffer(c, &c->spare_inputs, next);
    keep_buffer(c, &c->spare_outputs, output);
    return false;
  }
  job->input = pdf->stream_buffer;
  job->input_length = pdf->stream_fill;
  job->output = output;
  bool queued = false, batch = false;
  try {
    std::lock_guard<std::mutex> lock(c->mutex);
    c->pending.push_back(job);
    try {
      c->queue.push_back(job);
      queued = add_worker(c);
      if (!queued) c->queue.pop_back();
    } catch (...) {
    }
    if (!queued) c->pending.pop_back();
    if (queued) {
      c->queued_bytes += static_cast<size_t>(job->input_length);
      batch = c->queued_bytes >= kBatchBytes;
    }
  } catch (...) {
  }
  if (!queued) {
    job->input = nullptr;
    job->output = nullptr;
    delete job;
    keep_buffer(c, &c->spare_inputs, next);
    keep_buffer(c, &c->spare_outputs, output);
    return false;
  }
  if (batch) c->work.notify_one();
  pdf->content_buffer = next;
  pdf->stream_buffer = nullptr;
  pdf->stream_fill = 0;
  pdf->async_pending++;
  // Write what is done, and keep the work in flight bounded.
  while (write_oldest(pdf, false)) {
  }
  while (pdf->async_pending > static_cast<int>(c->max_in_flight)) write_oldest(pdf, true);
  return true;
}

bool pdf_compress_defer(PdfState *pdf, const unsigned char *data, int n) {
  if (pdf->async_pending <= 0 || pdf->draining) return false;
  if (pdf->deferred_bytes + static_cast<int64_t>(n) > kMaxDeferred) {
    pdf_compress_drain(pdf);
    return false;
  }
  PdfCompressor *c = pdf->compressor;
  Job *last;
  {
    std::lock_guard<std::mutex> lock(c->mutex);
    last = c->pending.back();
  }
  try {
    last->deferred.insert(last->deferred.end(), data, data + n);
  } catch (...) {
    pdf_compress_drain(pdf);
    return false;
  }
  pdf->deferred_bytes += n;
  return true;
}

bool pdf_compress_mark(PdfState *pdf, int object) {
  if (pdf->async_pending <= 0 || pdf->draining) return false;
  PdfCompressor *c = pdf->compressor;
  Job *last;
  {
    std::lock_guard<std::mutex> lock(c->mutex);
    last = c->pending.back();
  }
  try {
    last->marks.push_back({object, static_cast<int>(last->deferred.size())});
  } catch (...) {
    pdf_compress_drain(pdf);
    return false;
  }
  return true;
}

void pdf_compress_drain(PdfState *pdf) {
  if (!pdf->compressor || pdf->draining) return;
  while (write_oldest(pdf, true)) {
  }
}

void pdf_compress_stop(PdfState *pdf) {
  PdfCompressor *c = pdf->compressor;
  if (!c) return;
  {
    std::lock_guard<std::mutex> lock(c->mutex);
    c->queue.clear();
    c->stop = true;
  }
  c->work.notify_all();
  for (std::thread &t : c->workers) t.join();
  for (Job *job : c->pending) free_job(job);
  for (unsigned char *b : c->spare_inputs) std::free(b);
  for (unsigned char *b : c->spare_outputs) std::free(b);
  delete c;
  pdf->compressor = nullptr;
  pdf->async_pending = 0;
  pdf->deferred_bytes = 0;
}
