// Deflating full content streams of a PDF document on worker threads while
// the drawing goes on.  Each stream is deflated on its own, exactly as the
// sequential writer does, and the streams are written in the order they were
// filled, so the document is the same byte for byte.  While streams are
// pending nothing else is written: every direct write and every new object
// first writes the pending streams (pdf_compress_drain).
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "draw/backends/pdf_writer.h"

namespace {

constexpr int kContentCapacity = 300000;
constexpr unsigned kMaxWorkers = 4;

struct Job {
  unsigned char *input = nullptr;
  int input_length = 0;
  unsigned char *output = nullptr;  // null when deflating failed
  int output_length = 0;
  bool done = false;
};

}  // namespace

struct PdfCompressor {
  std::mutex mutex;
  std::condition_variable work;
  std::condition_variable finished;
  std::deque<Job *> queue;    // waiting for a worker
  std::deque<Job *> pending;  // in document order, until written
  std::vector<std::thread> workers;
  bool stop = false;
  unsigned max_in_flight = 0;
};

namespace {

void worker_loop(PdfCompressor *c) {
  std::unique_lock<std::mutex> lock(c->mutex);
  for (;;) {
    c->work.wait(lock, [c] { return c->stop || !c->queue.empty(); });
    if (c->queue.empty()) return;
    Job *job = c->queue.front();
    c->queue.pop_front();
    lock.unlock();
    int length = 0;
    unsigned char *packed = pdf_deflate(job->input, job->input_length, &length);
    lock.lock();
    job->output = packed;
    job->output_length = length;
    job->done = true;
    c->finished.notify_all();
  }
}

void free_job(Job *job) {
  std::free(job->input);
  std::free(job->output);
  delete job;
}

PdfCompressor *start_compressor() {
  unsigned cores = std::thread::hardware_concurrency();
  if (cores < 2) return nullptr;
  PdfCompressor *c = new (std::nothrow) PdfCompressor;
  if (!c) return nullptr;
  unsigned n = cores - 1 < kMaxWorkers ? cores - 1 : kMaxWorkers;
  try {
    for (unsigned i = 0; i < n; ++i) c->workers.emplace_back(worker_loop, c);
  } catch (...) {
  }
  if (c->workers.empty()) {
    delete c;
    return nullptr;
  }
  c->max_in_flight = static_cast<unsigned>(c->workers.size()) + 2;
  return c;
}

// Writes the oldest pending stream, waiting for it when wait is set; false
// when there is none (or it is not ready and wait is not set).
bool write_oldest(PdfState *pdf, bool wait) {
  PdfCompressor *c = pdf->compressor;
  Job *job;
  {
    std::unique_lock<std::mutex> lock(c->mutex);
    if (c->pending.empty()) return false;
    job = c->pending.front();
    if (!job->done) {
      if (!wait) return false;
      c->finished.wait(lock, [job] { return job->done; });
    }
    c->pending.pop_front();
  }
  // The stream being collected keeps its buffer; these bytes go out directly.
  const uint8_t in_stream = pdf->in_stream;
  pdf->in_stream = 0;
  pdf->draining = 1;
  pdf->async_pending--;
  pdf_write_stream_data(pdf, job->input, job->input_length, job->output, job->output_length, "<< /Length", "");
  pdf_write(pdf, "endstream\nendobj\n", -1);
  free_job(job);
  // The stream filled after this one begins here, where the sequential
  // writer began it.
  pdf_begin_object(pdf, pdf->next_object, kPdfObjectContent);
  pdf->stream_start = pdf->bytes_written;
  pdf->draining = 0;
  pdf->in_stream = in_stream;
  return true;
}

}  // namespace

bool pdf_compress_rollover(PdfState *pdf) {
  if (!pdf->compress || !pdf->buffering || !pdf->stream_buffer || pdf->draining) return false;
  if (!pdf->compressor) pdf->compressor = start_compressor();
  PdfCompressor *c = pdf->compressor;
  if (!c) return false;
  unsigned char *next = static_cast<unsigned char *>(std::malloc(kContentCapacity));
  Job *job = next ? new (std::nothrow) Job : nullptr;
  if (!job) {
    std::free(next);
    return false;
  }
  job->input = pdf->stream_buffer;
  job->input_length = pdf->stream_fill;
  try {
    std::lock_guard<std::mutex> lock(c->mutex);
    c->pending.push_back(job);
    try {
      c->queue.push_back(job);
    } catch (...) {
      c->pending.pop_back();
      throw;
    }
  } catch (...) {
    delete job;
    std::free(next);
    return false;
  }
  c->work.notify_one();
  pdf->stream_buffer = next;
  pdf->stream_capacity = kContentCapacity;
  pdf->stream_fill = 0;
  pdf->async_pending++;
  // Write what is done, and keep the work in flight bounded.
  while (write_oldest(pdf, false)) {
  }
  while (pdf->async_pending > static_cast<int>(c->max_in_flight)) write_oldest(pdf, true);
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
  delete c;
  pdf->compressor = nullptr;
  pdf->async_pending = 0;
}
