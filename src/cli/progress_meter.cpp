/*
 * Formats progress reports and limits how often they are drawn. A meter keeps its start time for
 * the average speed, plus the time and percentage of its last draw. Update throttles and then
 * draws; Line builds the text in bar or plain form; Finish always draws and ends a terminal's
 * redrawn line with a newline.
 */
#include "cli/progress_meter.h"

static const int kBarWidth = 30;
static const double kMiB = 1048576.0;

int WholePercent(uint64_t done, uint64_t total) {
  if (total == 0) return 0;
  if (done >= total) return 100;
  // The long double product keeps done * 100 from overflowing 64 bits; 1 of 3 gives 33, since the
  // cast rounds down.
  return static_cast<int>(static_cast<long double>(done) * 100 / total);
}

ProgressMeter::ProgressMeter(const char* label, FILE* out, bool terminal)
    : label_(label),
      out_(out),
      terminal_(terminal),
      start_(std::chrono::steady_clock::now()),
      last_draw_(start_) {}

double ProgressMeter::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string ProgressMeter::Line(uint64_t done, uint64_t total, uint64_t files) const {
  int percent = WholePercent(done, total);
  double seconds = Seconds();
  // Speed is the average since construction in MiB per second, not the latest rate.
  double speed = seconds > 0 ? static_cast<double>(done) / kMiB / seconds : 0;
  char text[160];
  if (terminal_) {
    // The bar is filled in proportion: 50 percent fills 15 of the 30 places.
    size_t filled = static_cast<size_t>(percent * kBarWidth / 100);
    std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '-');
    // The text is limited to 160 bytes; snprintf cuts off anything longer, such as a very long
    // label.
    snprintf(text, sizeof text, "%s [%s] %3d%%  %8.1f MiB/s  %llu files", label_.c_str(),
             bar.c_str(), percent, speed, static_cast<unsigned long long>(files));
  } else {
    snprintf(text, sizeof text, "%s: %3d%%  %.1f MiB/s  %llu files", label_.c_str(), percent,
             speed, static_cast<unsigned long long>(files));
  }
  return text;
}

void ProgressMeter::Update(uint64_t done, uint64_t total, uint64_t files) {
  auto now = std::chrono::steady_clock::now();
  double since = std::chrono::duration<double>(now - last_draw_).count();
  int percent = WholePercent(done, total);
  // A terminal redraws ten times a second; a log gets a line a second at most, and
  // only when the percentage grew.
  if (terminal_ ? since < 0.1 : (since < 1.0 || percent <= last_percent_)) return;
  last_draw_ = now;
  last_percent_ = percent;
  // On a terminal, \r returns to the start of the line and \033[K clears what a longer earlier
  // line left behind.
  if (terminal_)
    fprintf(out_, "\r%s\033[K", Line(done, total, files).c_str());
  else
    fprintf(out_, "%s\n", Line(done, total, files).c_str());
  fflush(out_);
}

// Unlike Update, Finish ignores the throttle, so the final figures always appear.
void ProgressMeter::Finish(uint64_t done, uint64_t total, uint64_t files) {
  if (terminal_)
    fprintf(out_, "\r%s\033[K\n", Line(done, total, files).c_str());
  else
    fprintf(out_, "%s\n", Line(done, total, files).c_str());
  fflush(out_);
}
