#include "assistant/big_numbers/decimal_conversion.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

namespace plumaro::assistant {
namespace {

using Limb = std::uint64_t;
static_assert(sizeof(mp_limb_t) == sizeof(Limb), "a decimal limb must fit in a GMP limb");

// How a number is cut: in two, at 10^digits with digits = cut_digits(k), the first such power at or
// above half the number's digits, so that the upper part is never the longer one; and so on down to
// parts that are read or written directly. The cuts fall on whole 19-digit limbs, so reading and
// writing share them. 10^d is kept as 5^d, a third smaller, times 2^d, which is a shift.
constexpr std::size_t first_cut_limbs = 13;
constexpr std::size_t limb_digits = DecimalInteger::limb_digits;
constexpr int most_cuts = 20; // the last is far past a million digits

// Parts of at most this many limbs are read one limb at a time, and parts of at most this many
// digits are written by GMP directly (both about as fast as cutting them further).
constexpr std::size_t leaf_limbs = 2 * first_cut_limbs;
constexpr std::size_t leaf_digits = 1'500;

// From this size on the two parts of a cut are read or written side by side, down to 2^side_by_side_levels
// parts at once; the products of the largest cuts, at least split_product_bits on both sides, are
// split on several threads (see multiply), twice at the top, once in the level below, when the
// machine has cores to spare: they cost a third more work in all, but they are the steps nothing
// else can run beside.
constexpr std::size_t side_by_side_digits = 60'000;
constexpr int side_by_side_levels = 4;
constexpr std::size_t split_product_bits = 400'000;

// How many times the products of a level are split, when the machine has cores to spare (`spare`).
int product_splits(int level, bool spare) {
    if (!spare)
        return 0;
    return level == 0 ? 2 : (level == 1 ? 1 : 0);
}

std::size_t cut_digits(int k) {
    return (first_cut_limbs << k) * limb_digits;
}

std::size_t bit_length(mpz_srcptr value) {
    return mpz_sizeinbase(value, 2);
}

// result = a * b for a, b >= 0. With `splits` > 0 and both large, by Karatsuba's three products of
// halves, a1 * b1, a0 * b0 and (a1 + a0) * (b1 + b0), side by side, each split again with one split
// less: 3^splits products on as many threads, each of a 2^splits-th of the size, which brings the time
// down to about a half (one split) or a third (two) when the machine has cores to spare.
void multiply(mpz_ptr result, mpz_srcptr a, mpz_srcptr b, int splits) {
    const std::size_t a_bits = bit_length(a);
    const std::size_t b_bits = bit_length(b);
    if (splits <= 0 || std::min(a_bits, b_bits) < split_product_bits) {
        mpz_mul(result, a, b);
        return;
    }
    const mp_bitcnt_t half = std::max(a_bits, b_bits) / 2;
    Mpz a1, a0, b1, b0;
    mpz_tdiv_q_2exp(a1.get(), a, half);
    mpz_tdiv_r_2exp(a0.get(), a, half);
    mpz_tdiv_q_2exp(b1.get(), b, half);
    mpz_tdiv_r_2exp(b0.get(), b, half);
    Mpz high, low, middle;
    run_side_by_side(
        true, [&] { multiply(high.get(), a1.get(), b1.get(), splits - 1); },
        [&] {
            run_side_by_side(
                true, [&] { multiply(low.get(), a0.get(), b0.get(), splits - 1); },
                [&] {
                    Mpz a_sum;
                    Mpz b_sum;
                    mpz_add(a_sum.get(), a1.get(), a0.get());
                    mpz_add(b_sum.get(), b1.get(), b0.get());
                    multiply(middle.get(), a_sum.get(), b_sum.get(), splits - 1);
                });
        });
    // middle - high - low = a1 * b0 + a0 * b1
    mpz_sub(middle.get(), middle.get(), high.get());
    mpz_sub(middle.get(), middle.get(), low.get());
    mpz_mul_2exp(result, high.get(), 2 * half);
    mpz_mul_2exp(middle.get(), middle.get(), half);
    mpz_add(result, result, middle.get());
    mpz_add(result, result, low.get());
}

// A power of ten that cuts, 10^digits = 5^digits * 2^digits, and what dividing by it quickly needs.
struct Cut {
    std::size_t digits = 0;
    Mpz five_power;       // 5^digits
    std::size_t bits = 0; // the bit length of five_power
    // floor(2^(2 * bits + digits) / five_power), enough for every quotient of a number of at most
    // 2 * digits digits (see divide). Worked out in the background from the first time a number is
    // cut here, which costs about as much as one division; until it is ready, GMP divides.
    Mpz inverse;
    enum State { missing, being_worked_out, ready };
    std::atomic<int> inverse_state{missing};
};

// The cuts, each made the first time it or a larger one is needed: 5^d of one is the square of the
// one before. Once made, a cut's power never changes, so it is read without the lock.
class Cuts {
public:
    static Cut& get(int k) {
        static Cuts cuts;
        if (k >= cuts.made_.load(std::memory_order_acquire)) {
            const std::lock_guard<std::mutex> lock(cuts.making_);
            for (int next = cuts.made_.load(std::memory_order_relaxed); next <= k; ++next) {
                Cut& cut = cuts.values_[static_cast<std::size_t>(next)];
                cut.digits = cut_digits(next);
                if (next == 0)
                    mpz_ui_pow_ui(cut.five_power.get(), 5, cut.digits);
                else
                    mpz_mul(cut.five_power.get(),
                            cuts.values_[static_cast<std::size_t>(next - 1)].five_power.get(),
                            cuts.values_[static_cast<std::size_t>(next - 1)].five_power.get());
                cut.bits = bit_length(cut.five_power.get());
                cuts.made_.store(next + 1, std::memory_order_release);
            }
        }
        return cuts.values_[static_cast<std::size_t>(k)];
    }

    // The cut for a number of `digits` digits: the first at or above half of them, which is below
    // all of them when there are more than 2 * cut_digits(0).
    static int index_for(std::size_t digits) {
        int k = 0;
        while (k + 1 < most_cuts && cut_digits(k) * 2 < digits)
            ++k;
        return k;
    }

private:
    std::array<Cut, most_cuts> values_;
    std::atomic<int> made_{0};
    std::mutex making_;
};

// --- Decimal to binary --------------------------------------------------------------------------------

// result = the value of limbs[0..count), base 10^19, the least significant first.
void read_limbs(const Limb* limbs, std::size_t count, mpz_ptr result, int level, bool spare) {
    while (count > 0 && limbs[count - 1] == 0)
        --count;
    if (count <= leaf_limbs) {
        // 10^(19 * count) < 2^(64 * count): count limbs always hold the value.
        mp_limb_t* out = mpz_limbs_write(result, static_cast<mp_size_t>(std::max<std::size_t>(count, 1)));
        mp_size_t size = 0;
        for (std::size_t index = count; index-- > 0;) {
            if (size == 0) {
                out[0] = limbs[index];
                size = limbs[index] != 0 ? 1 : 0;
                continue;
            }
            if (const mp_limb_t carry = mpn_mul_1(out, out, size, DecimalInteger::base); carry != 0)
                out[size++] = carry;
            if (const mp_limb_t carry = mpn_add_1(out, out, size, limbs[index]); carry != 0)
                out[size++] = carry;
        }
        mpz_limbs_finish(result, size);
        return;
    }
    const Cut& cut = Cuts::get(Cuts::index_for(count * limb_digits));
    const std::size_t low_count = cut.digits / limb_digits;
    Mpz high;
    Mpz low;
    run_side_by_side(
        level < side_by_side_levels && count * limb_digits >= side_by_side_digits,
        [&] { read_limbs(limbs + low_count, count - low_count, high.get(), level + 1, spare); },
        [&] { read_limbs(limbs, low_count, low.get(), level + 1, spare); });
    multiply(result, high.get(), cut.five_power.get(), product_splits(level, spare));
    mpz_mul_2exp(result, result, cut.digits);
    mpz_add(result, result, low.get());
}

// --- Binary to decimal --------------------------------------------------------------------------------

void invert(Cut& cut);

// high = value / 5^digits and low = value % 5^digits for 0 <= value < 2^(2 * bits + digits), by
// Barrett's method once the inverse is known: with s = bits(value) - bits, the estimate
// floor(floor(value / 2^(bits - 1)) * floor(2^(bits + s) / 5^digits) / 2^(s + 1)) is at most two below
// the quotient and never above it, so a product of halves, one by the power and at most two
// subtractions give both parts instead of a division.
void divide(mpz_srcptr value, Cut& cut, mpz_ptr high, mpz_ptr low, int splits) {
    const std::size_t value_bits = bit_length(value);
    const auto divide_by_gmp = [&] { mpz_tdiv_qr(high, low, value, cut.five_power.get()); };
    const std::size_t inverse_precision = cut.bits + cut.digits; // bits(inverse) - 1 or so
    if (value_bits < cut.bits || value_bits - cut.bits > inverse_precision) {
        divide_by_gmp(); // small enough to be quick, or larger than the cut serves: never for a number cut
                         // here
        return;
    }
    if (cut.inverse_state.load(std::memory_order_acquire) != Cut::ready) {
        int expected = Cut::missing;
        if (cut.inverse_state.compare_exchange_strong(expected, Cut::being_worked_out)) {
            const bool handed_over = run_in_background([&cut] { invert(cut); });
            if (!handed_over)
                cut.inverse_state.store(Cut::missing, std::memory_order_release); // one core: GMP divides
        }
        divide_by_gmp();
        return;
    }
    const std::size_t extra = value_bits - cut.bits; // s
    Mpz top;
    Mpz inverse;
    mpz_tdiv_q_2exp(top.get(), value, cut.bits - 1);
    mpz_tdiv_q_2exp(inverse.get(), cut.inverse.get(), inverse_precision - extra);
    Mpz estimate;
    multiply(estimate.get(), top.get(), inverse.get(), splits);
    mpz_tdiv_q_2exp(high, estimate.get(), extra + 1);
    // The remainder is below 3 * 5^digits < 2^(bits + 2), so it is worked out modulo 2^(bits + 2), where
    // the estimate needs only as many bits as the power: a smaller product.
    const mp_bitcnt_t modulus_bits = cut.bits + 2;
    mpz_tdiv_r_2exp(top.get(), high, modulus_bits);
    multiply(estimate.get(), top.get(), cut.five_power.get(), splits);
    mpz_sub(low, value, estimate.get());
    mpz_fdiv_r_2exp(low, low, modulus_bits);
    while (mpz_cmp(low, cut.five_power.get()) >= 0) {
        mpz_sub(low, low, cut.five_power.get());
        mpz_add_ui(high, high, 1);
    }
}

// Writes value (0 <= value < 10^width) as exactly width digits, padded on the left with zeros.
void write_digits(mpz_srcptr value, char* out, std::size_t width, int level, bool spare) {
    if (width <= leaf_digits) {
        // Room for one digit more than the width (mpz_sizeinbase may count one too many) and the
        // terminating zero; a value past its width would be a fault of the cutting above, which must
        // show as wrong digits, never as a write past the buffer.
        std::array<char, leaf_digits + 3> digits{};
        if (mpz_sizeinbase(value, 10) > width + 1) {
            std::memset(out, '?', width);
            return;
        }
        mpz_get_str(digits.data(), 10, value);
        const std::size_t length = std::min(std::strlen(digits.data()), width);
        std::memset(out, '0', width - length);
        std::memcpy(out + width - length, digits.data() + std::strlen(digits.data()) - length, length);
        return;
    }
    Cut& cut = Cuts::get(Cuts::index_for(width));
    // value = (upper * 5^d + rest) * 2^d + bottom, with bottom below 2^d and rest below 5^d: the
    // upper digits are upper, the lower ones rest * 2^d + bottom.
    Mpz high;
    Mpz low;
    {
        Mpz shifted;
        mpz_tdiv_q_2exp(shifted.get(), value, cut.digits);
        divide(shifted.get(), cut, high.get(), low.get(), product_splits(level, spare));
    }
    {
        Mpz bottom;
        mpz_tdiv_r_2exp(bottom.get(), value, cut.digits);
        mpz_mul_2exp(low.get(), low.get(), cut.digits);
        mpz_add(low.get(), low.get(), bottom.get());
    }
    const std::size_t high_width = width - cut.digits;
    run_side_by_side(
        level < side_by_side_levels && width >= side_by_side_digits,
        [&] { write_digits(high.get(), out, high_width, level + 1, spare); },
        [&] { write_digits(low.get(), out + high_width, cut.digits, level + 1, spare); });
}

void invert(Cut& cut) {
    Mpz numerator;
    mpz_setbit(numerator.get(), 2 * cut.bits + cut.digits);
    mpz_tdiv_q(cut.inverse.get(), numerator.get(), cut.five_power.get());
    cut.inverse_state.store(Cut::ready, std::memory_order_release);
}

} // namespace

void split_product(mpz_ptr result, mpz_srcptr a, mpz_srcptr b, int splits) {
    multiply(result, a, b, splits);
}

void prepare_conversions(std::size_t digits) {
    for (int k = 0; k <= Cuts::index_for(digits); ++k) {
        Cut& cut = Cuts::get(k);
        int expected = Cut::missing;
        if (cut.inverse_state.compare_exchange_strong(expected, Cut::being_worked_out))
            invert(cut);
        while (cut.inverse_state.load(std::memory_order_acquire) != Cut::ready)
            std::this_thread::yield(); // being worked out in the background
    }
}

void product(mpz_ptr result, mpz_srcptr a, mpz_srcptr b) {
    const int splits =
        std::min(mpz_size(a), mpz_size(b)) * GMP_NUMB_BITS >= split_product_bits && cores_to_spare() ? 1 : 0;
    if (mpz_sgn(a) >= 0 && mpz_sgn(b) >= 0) {
        multiply(result, a, b, splits);
        return;
    }
    __mpz_struct a_view{};
    __mpz_struct b_view{};
    multiply(result, mpz_roinit_n(&a_view, mpz_limbs_read(a), static_cast<mp_size_t>(mpz_size(a))),
             mpz_roinit_n(&b_view, mpz_limbs_read(b), static_cast<mp_size_t>(mpz_size(b))), splits);
    if ((mpz_sgn(a) < 0) != (mpz_sgn(b) < 0))
        mpz_neg(result, result);
}

void binary_from_decimal(const DecimalInteger& value, mpz_ptr result) {
    // Zeros at the end (10**n has nothing else) are a power of ten, which GMP raises faster than the
    // digits are read.
    const std::vector<Limb>& limbs = value.limbs;
    const auto first_nonzero = std::find_if(limbs.begin(), limbs.end(), [](Limb limb) { return limb != 0; });
    const auto zero_limbs = static_cast<std::size_t>(first_nonzero - limbs.begin());
    const std::size_t count = limbs.size() - zero_limbs;
    read_limbs(limbs.data() + zero_limbs, count, result, 0,
               count * limb_digits >= side_by_side_digits && cores_to_spare());
    if (zero_limbs > 0) {
        const std::size_t zeros = zero_limbs * limb_digits;
        Mpz power;
        mpz_ui_pow_ui(power.get(), 5, zeros);
        mpz_mul(result, result, power.get());
        mpz_mul_2exp(result, result, zeros);
    }
    if (value.negative)
        mpz_neg(result, result);
}

std::string decimal_text(mpz_srcptr value) {
    // mpz_sizeinbase may count one digit too many: a leading zero then goes.
    const std::size_t width = mpz_sizeinbase(value, 10);
    const std::size_t sign = mpz_sgn(value) < 0 ? 1 : 0;
    std::string text(sign + width, '-');
    // The magnitude, seen without copying it.
    __mpz_struct magnitude_view{};
    mpz_srcptr magnitude =
        mpz_roinit_n(&magnitude_view, mpz_limbs_read(value), static_cast<mp_size_t>(mpz_size(value)));
    write_digits(magnitude, text.data() + sign, width, 0, width >= side_by_side_digits && cores_to_spare());
    if (width > 1 && text[sign] == '0')
        text.erase(sign, 1);
    return text;
}

} // namespace plumaro::assistant
