#pragma once
// A file-size limit (as `ulimit -f`) for the life of a scope: a write past it fails as on a full
// disk. SIGXFSZ is ignored meanwhile, as the program ignores it, unless the test is there to see
// that the program does so itself. The limit and the signal's handling come back at the end.
#include <csignal>
#include <sys/resource.h>

class LimiteTailleFichiers {
public:
    explicit LimiteTailleFichiers(rlim_t octets, bool ignorerSignal = true)
    {
        if (::getrlimit(RLIMIT_FSIZE, &ancienne_) != 0)
            return;
        if (ignorerSignal)
            ancienSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = ancienne_;
        limite.rlim_cur = octets;
        posée_ = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteTailleFichiers()
    {
        if (posée_)
            ::setrlimit(RLIMIT_FSIZE, &ancienne_);
        if (ancienSignal_ != SIG_ERR)
            std::signal(SIGXFSZ, ancienSignal_);
    }
    LimiteTailleFichiers(const LimiteTailleFichiers&) = delete;
    LimiteTailleFichiers& operator=(const LimiteTailleFichiers&) = delete;

    bool Posée() const { return posée_; }

private:
    rlimit ancienne_{};
    bool posée_ = false;
    void (*ancienSignal_)(int) = SIG_ERR;
};
