#pragma once
// The records of the current-record view: what the record browser loads of
// the record being shown, already turned into display texts, for the detail
// windows, reports and telecontrol windows to read. One instance of each lives
// for the whole run; readers and writers use the fields directly.
//
// Types live in namespace dv; each process-wide instance carries the record's
// own name (TPublicInfo.Bianh, TSetInfo.frame_type_code, MainResult...). A
// field filled from a column drops the column's "s_"/"r_" prefix; the integer
// of a coded setting sits beside its text with the suffix "_code".
// Every record compares with ==; dv::ClearRecord resets one.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace dv {

// Resets every field to its default (empty text, zero number).
template <class T> void ClearRecord(T& record)
{
    record = T{};
}

struct TPublicInfo {
    QString Bianh;
    std::int32_t machine_type = 0;
    QString model_name;
    QString record_name;
    QString start_time;
    QString stop_time;
    QString test_duration;
    bool operator==(const TPublicInfo&) const = default;
};

// Settings of an E1-family, datacom or FSK/telecontrol record.
struct TSetInfo {
    std::int32_t line_interface2_code = 0;
    QString di_insert_drop_mode;
    QString equipment_addr_h;
    QString equipment_addr_l;
    QString function_type;
    std::int64_t function_type_code = 0;
    QString Interface_type;
    QString sync_async_mode;
    std::int32_t sync_async_mode_code = 0;
    QString test_time_type;
    QString pattern;
    QString pattern_16bit;
    QString pattern_32bit;
    std::int32_t pattern_code = 0;
    QString polarity;
    QString insert_error_mode;
    QString insert_error_rate;
    std::int32_t interface_convert_type = 0;
    QString Baud;
    QString pkt_parity;
    QString byte_8t;
    std::int32_t byte_8t_code = 0;
    QString Level;
    QString Fsk_Stand;
    QString center_frq;
    QString tiaozp_frq;
    QString pkt_start_bit;
    QString pkt_stop_bit;
    QString pkt_data_len;
    QString msg_byte_logic;
    QString msg_rule_type;
    std::int64_t msg_rule_type_code = 0;
    QString msg_data_logic;
    QString soruce_address;
    QString aim_address;
    QString PBRS_Stand;
    QString pulse_polarity;
    std::int32_t pulse_polarity_code = 0;
    QString range;
    QString hit_threshold;
    QString filter;
    std::int32_t line_interface1_code = 0;
    QString is_double_inspect;
    std::int32_t is_double_inspect_code = 0;
    QString insert_signal_idle_word;
    QString line_interface1_slave;
    QString line_interface2_slave;
    QString frame_type_slave;
    std::int32_t frame_type_slave_code = 0;
    QString insert_signal_idle_word_slave;
    QString tx_interface_type;
    QString rx_interface_type;
    QString Tx_slot_sum;
    QString Dc_lin_speed_N;
    std::int32_t Dc_lin_speed_N_code = 0;
    QString rx_slot_sum;
    QString line_interface3;
    std::int32_t line_interface3_code = 0;
    QString DTE_DCE_mode;
    QString block_len;
    QString tx_clk_mode;
    std::int32_t tx_clk_mode_code = 0;
    QString tx_clk_out_edge;
    QString tx_clk_edge;
    QString rx_clk_mode;
    QString rx_clk_edge;
    QString sync_tx_rate;
    QString pkt_tx_rate;
    QString line_interface1;
    QString line_interface2;
    QString frame_type;
    std::int32_t frame_type_code = 0;
    QString PRBS_Stand;
    QString insert_error_type;
    QString tx_clk_type;
    std::int32_t tx_clk_type_code = 0;
    QString Tx_clk_dif;
    QString statistics_interval;
    std::int32_t statistics_interval_code = 0;
    QString slot_mode;
    QString rx_slot;
    QString tx_slot;
    QString jitter_freq;
    QString jitter_ampl;
    QString emulational_type;
    QString transmit_mode;
    std::int32_t transmit_mode_code = 0;
    QString transmit_command;
    std::int32_t transmit_command_code = 0;
    QString transmit_space;
    QString msg_data_logic_t;
    bool operator==(const TSetInfo&) const = default;
};

struct TBasicAnalyse {
    QString Total_errors, avg_error_rate, Efs, Bai_Efs;
    QString Blockcount, Eb, Bbe, Block_avg_er, Bai_efs_BT;
    QString Total_errors_BT, Efs_BT, Avg_error_rate_BT;
    QString Total_errors_FAS, Efs_FAS, Avg_error_rate_FAS;
    QString Total_errors_CODE, Efs_CODE, Avg_error_rate_CODE;
    QString Total_errors_CRC4, Efs_CRC4, Avg_error_rate_CRC4;
    QString Total_errors_EBIT, Efs_EBIT, Avg_error_rate_EBIT;
    bool operator==(const TBasicAnalyse&) const = default;
};

// Alarm and warning seconds.
struct TWanrnSecond {
    QString signal_loss, pattern_loss, Clock_loss, ais, RM_MF_ALM, FRAME_LS, CAS_MF_LS, RM_ALM, CRC_MF_LS,
        clock_slip, Octet_loss;
    bool operator==(const TWanrnSecond&) const = default;
};

struct TG821Analyse {
    QString Ses, Es, Dm, Unava, Ses_Rate, Es_Rate, dm_rate, Unava_Rate;
    QString es821, Ses821, Baies821, Baises821, Unava821, Baiunava821, Baidm;
    bool operator==(const TG821Analyse&) const = default;
};

struct TG826Analyse {
    QString es826, Ses826, Bbeg826, Baies826, Baises826, Bber, Unava826, Baiunava826;
    bool operator==(const TG826Analyse&) const = default;
};

// Received level of an FSK record.
struct TDianPing {
    QString Level;
    bool operator==(const TDianPing&) const = default;
};

// Message statistics of an FSK/telecontrol record.
struct TBaoWeng {
    QString total_r_msgs;
    QString error_msgs;
    QString msg_error_rate;
    QString CaptureReportText; // the capture rendered for the report, by the telecontrol windows
    QString msg_data;
    std::int64_t msg_data_tmplen = 0; // command length in hex digits (twice the stored length)
    QString msg_data_con;             // command text, cut to msg_data_tmplen characters
    QString FrameList;                // frame list the IEC 104 windows leave for their report
    QString msg_lost_rate;
    QString invalid_mags;
    QString lost_msgs;
    bool operator==(const TBaoWeng&) const = default;
};

struct TM2100Analyse {
    QString Tx_es, Tx_ses, Tx_unava, Rx_es, Rx_ses, Rx_unava;
    bool operator==(const TM2100Analyse&) const = default;
};

struct TSignalAnalyse {
    QString Line_frq; // with " Hz"
    QString Line_frq_dif;
    QString signal_level;
    std::int32_t Line_frq_value = 0;
    bool operator==(const TSignalAnalyse&) const = default;
};

struct TEventRecord {
    QString Event_sum;
    bool operator==(const TEventRecord&) const = default;
};

// One channel of a two-channel monitoring record.
struct TResult {
    TBasicAnalyse BasicAnalyse;
    TWanrnSecond WanrnSecond;
    TM2100Analyse M2100Analyse;
    TSignalAnalyse SignalAnalyse;
    TEventRecord EventRecord;
    bool operator==(const TResult&) const = default;
};

// Jitter and pulse-mask results.
struct TJITTER_PULSE {
    QString pulse_summary; // shown beside PulseAmplitudeLabel: pulsevp then pulse_db
    QString pulsevp, pulse_db, width_negative, width_pulse, rising_edge, falling_edge, over_shoot,
        under_shoot;
    QString cur_peak_peak, cur_plus_peak, cur_negative_peak, cur_hit_count, cur_hit_secs, cur_hit_free_secs;
    QString total_peak_peak, total_plus_peak, total_negative_peak, total_hit_count, total_hit_secs,
        total_hit_free_secs;
    QString pulse_value; // 100 points of 4 hex digits, as stored
    QString width_ratio, amplitude_ratio, mask_result;
    QString pulse_graph_file;
    bool operator==(const TJITTER_PULSE&) const = default;
};

struct TLevel {
    QString p_level_db, n_level_db, level_db, p_level, n_level, level_line, signalloss;
    QString level_graph_file;
    bool operator==(const TLevel&) const = default;
};

// Settings of a QV4730 (ADSL) record.
struct TQv4730_setinnfo {
    QString function_type;
    std::int32_t function_type_code = 0;
    QString adsl_stand;
    std::int32_t adsl_stand_code = 0;
    QString down_trans_speed_limit, down_noise_admit_limit, down_chunnel_admit_limit, line_err_time;
    QString ping_type;
    std::int32_t ping_type_code = 0;
    QString IP_dname_mode;
    std::int32_t IP_dname_mode_code = 0;
    QString protocol_type;
    std::int32_t protocol_type_code = 0;
    QString ping_packets_len, domain_name, lan_target_ip, lan_local_ip, lan_subnet_mask, wan_target_ip,
        wan_local_ip, wan_gateway_ip, wan_subnet_mask, wan_DNS, vpi, vci, user_name;
    QString password; // always the mask "********", never the stored one
    QString ip_address_get_mothod;
    std::int32_t ip_address_get_mothod_code = 0;
    bool operator==(const TQv4730_setinnfo&) const = default;
};

struct TLine_basic_analysis {
    QString line_mode, line_channel, line_status;
    std::int32_t line_status_code = 0;
    bool operator==(const TLine_basic_analysis&) const = default;
};

struct TTrans_annlysis {
    QString lin_bit_rates_up, lin_bit_rates_down, lin_max_rates_up, lin_max_rates_down, line_capacity_up,
        line_capacity_down, line_atten_up, line_atten_down, line_SNR_up, line_SNR_down, line_tran_up,
        line_tran_down;
    bool operator==(const TTrans_annlysis&) const = default;
};

struct TLink_analysis {
    QString line_LOS, line_LOF, line_ES_up, line_ES_down, line_SES_up, line_SES_down, line_UAS_up,
        line_UAS_down, line_SF_up, line_SF_down, line_SFErr_up, line_SFErr_down, line_RS_up, line_RS_down,
        line_RSCorr_up, line_RSCorr_down, line_RSUnCorr_up, line_RSUnCorr_down, line_bit_Errors_up,
        line_bit_Errors_down, line_CRC, line_HEC_up, line_HEC_down, line_OCD_up, line_OCD_down, line_NCD_up,
        line_NCD_down, line_totoals_cells_up, line_totoals_cells_down, line_data_cells_up,
        line_data_cells_down, line_drop_cells_down;
    bool operator==(const TLink_analysis&) const = default;
};

inline constexpr std::size_t kToneCount = 512;

// Per-tone lists of an ADSL record: the stored texts (numbers each followed
// by ";") and the values the loader read from them (index = tone).
struct TGraph {
    QString line_SNR, line_Hlog, line_Bits;
    std::array<float, kToneCount> snr_values{};
    std::array<float, kToneCount> hlog_values{};
    std::array<float, kToneCount> bits_values{};
    bool operator==(const TGraph&) const = default;
};

struct TAlarm_analysis {
    QString down_trans_speed_count, down_noise_admit_count, down_chunnel_admit_count;
    bool operator==(const TAlarm_analysis&) const = default;
};

struct TLine_BERT {
    QString total_bits, error_bits, error_bits_rate;
    bool operator==(const TLine_BERT&) const = default;
};

struct TSata_analysis {
    QString tx_msg, respond_msg, no_respond_msg, los_msg_rate;
    bool operator==(const TSata_analysis&) const = default;
};

// IEC 60870-5-104 network test of a telecontrol record.
struct IEC104_Struct {
    QString OwerIP, MaskIP, GatewayIP, HomesiteIP, FollowsiteIP, PingIP;
    QString SendCount, RecCount, loss_msg_rate, ping_packet_len;
    QString max_delay, min_delay, avg_delay;
    bool operator==(const IEC104_Struct&) const = default;
};

inline constexpr std::size_t kShareDataCount = 61;

// Texts the QV4710 and QV4740 windows hand their reports; slots 0..60.
struct TShareData {
    std::array<QString, kShareDataCount> texts;
    std::uint8_t count = 0;
    bool operator==(const TShareData&) const = default;
};

struct TStr_4720_result {
    QString function_type;
    std::int32_t function_type_code = 0;
    std::int32_t up_bit_rates_down = 0, up_bit_rates_up = 0, down_bit_rates_down = 0, down_bit_rates_up = 0;
    std::int32_t up_max_rates_down = 0, up_max_rates_up = 0, down_max_rates_down = 0, down_max_rates_up = 0;
    float up_SNR_down = 0, up_SNR_up = 0, down_SNR_down = 0, down_SNR_up = 0;
    float up_line_atten_down = 0, up_line_atten_up = 0, down_line_atten_down = 0, down_line_atten_up = 0;
    float up_power_down = 0, up_power_up = 0, down_power_down = 0, down_power_up = 0;
    QString protocol_type; // "PPPoE", "PPPoA", "Bridge"
    std::int32_t protocol_type_code = 0;
    QString adsl_stand;
    std::int32_t adsl_stand_code = 0;
    std::int32_t up_bit_rates = 0, down_bit_rates = 0, up_max_rates = 0, down_max_rates = 0;
    float up_SNR = 0, down_SNR = 0, up_line_atten = 0, down_line_atten = 0, up_power = 0, down_power = 0;
    bool operator==(const TStr_4720_result&) const = default;
};

inline constexpr std::size_t kItemTitleCount = 11;

// The PCM / VF-channel tester's record (QV4710).
struct TStr_4710_result {
    QString tx_a_linemode, tx_a_out_r, tx_a_relative_elevel;
    QString rx_a_linemode, rx_a_in_r, rx_a_relative_elevel;
    QString d_out_r, d_line_coding, d_line_frame_type;
    std::int32_t d_line_frame_type_code = 0;
    QString base_frequency, base_elevel;
    QString base_text; // filled by the QV4710 windows
    QString tx_clk_source, pcm_coding_type, signal_type;
    QString abcd_idle, abcd_use, abcd_off_hook, abcd_ring;
    std::int32_t test_device_code = 0;
    QString test_device;
    QString test_device_name; // filled by the QV4710 windows
    std::int32_t test_funciotn = 0;
    QString function_name;
    std::int32_t rx_a_linemode_code = 0;
    QString test_items, tx_slot, rx_slot;
    QString level_values, e_Freq_value, freqtrait_values, leveltrait_values, total_dis_values, noise_values,
        crosstalk_values, return_loss_values, conver_loss_values, trans_loss_values, group_delay_values,
        gd_dis_values;
    QString level_pts_up, level_pts_down, freqtrait_pts_up, freqtrait_pts_down, leveltrait_pts_up,
        leveltrait_pts_down, total_dis_pts_up, noise_pts_up, crosstalk_pts_up, return_loss_pts_up,
        conver_loss_pts_up, trans_loss_pts_up, group_delay_pts_up, gd_dis_pts_up;
    std::array<QString, kItemTitleCount> item_titles;
    // The E1 test of the same instrument.
    std::int32_t es_r = 0, es_coding = 0, es_frame = 0, es_tx_clk = 0, es_test_Pattern = 0, es_repeat = 0,
                 es_Pattern_type = 0, es_err_insert = 0;
    QString es_tx_slot, es_rx_slot;
    std::int32_t eR_Signal_Loss = 0, eR_Pattern_Loss = 0, er_FRAME_LS = 0, er_CAS_MF_LS = 0, er_ais = 0,
                 er_RM_MF_ALM = 0, er_RM_ALM = 0, er_CRC_MF_LS = 0;
    std::int32_t er_Line_frq = 0;
    double er_Line_frq_dif = 0;
    std::int32_t er_signal_level = 0;
    std::int64_t er_total_bits = 0, er_total_bits1 = 0, er_total_bits2 = 0, er_total_bits3 = 0,
                 er_total_bits4 = 0;
    std::int32_t er_efs = 0, er_efs1 = 0, er_efs2 = 0, er_efs3 = 0, er_efs4 = 0;
    double er_cur_error_rate = 0, er_cur_error_rate1 = 0, er_cur_error_rate2 = 0, er_cur_error_rate3 = 0,
           er_cur_error_rate4 = 0;
    double er_avg_error_rate = 0, er_avg_error_rate1 = 0, er_avg_error_rate2 = 0, er_avg_error_rate3 = 0,
           er_avg_error_rate4 = 0;
    std::int32_t eR_Es = 0, eR_Ses = 0, eR_Dm = 0, eR_Unava = 0;
    double eR_Es_Rate = 0, eR_Ses_Rate = 0, eR_dm_rate = 0, eR_Unava_Rate = 0;
    bool operator==(const TStr_4710_result&) const = default;
};

// The QV4740 record. Results after line_link_state are loaded only when the line trained.
struct TStr_4740_result {
    QString adsl_stand;
    std::uint8_t Line_stand_int = 0;
    std::uint8_t line_link_state = 0;
    QString line_status;
    std::int32_t result_stand_int = 0;
    QString result_adsl_stand;
    std::int32_t test_channels = 0;
    float snr_up = 0, snr_down = 0, attn_up = 0, attn_down = 0, pwr_up = 0, pwr_down = 0;
    std::int32_t max_up = 0, max_down = 0, rate_up = 0, rate_down = 0;
    float capacity_up = 0, capacity_down = 0;
    QString graph_bit, graph_snr;
    QString snr_up_err, pwr_up_err, attn_up_err, rate_up_err, max_up_err, snr_down_err, pwr_down_err,
        attn_down_err, rate_down_err, max_down_err;
    QString sef_local, sef_remote, los_local, los_remote, fec_intl_local, fec_intl_remote, fec_fast_local,
        fec_fast_remote, crc_intl_local, crc_intl_remote, crc_fast_local, crc_fast_remote, ncd_intl_local,
        ncd_intl_remote, ncd_fast_local, ncd_fast_remote, hec_intl_local, hec_intl_remote, hec_fast_local,
        hec_fast_remote, ocd_intl_local, ocd_fast_local;
    std::int32_t function_type_code = 0;
    QString function_type;
    float snr_up_min = 0, snr_up_max = 0, snr_down_min = 0, snr_down_max = 0, attn_up_min = 0,
          attn_up_max = 0, attn_down_min = 0, attn_down_max = 0, pwr_up_min = 0, pwr_up_max = 0,
          pwr_down_min = 0, pwr_down_max = 0;
    std::int32_t rate_up_min = 0, rate_up_max = 0, rate_down_min = 0, rate_down_max = 0, maxrate_up_min = 0,
                 maxrate_up_max = 0, maxrate_down_min = 0, maxrate_down_max = 0;
    std::uint8_t snr_up_check = 0, snr_down_check = 0, pwr_up_check = 0, pwr_down_check = 0,
                 attn_up_check = 0, attn_down_check = 0, rate_up_check = 0, rate_down_check = 0,
                 max_up_check = 0, max_down_check = 0;
    // Set by the QV4740 parameter window: 0 within the limits, 1 outside, 2 check off.
    std::uint8_t snr_up_verdict = 0, snr_down_verdict = 0, pwr_up_verdict = 0, pwr_down_verdict = 0,
                 attn_up_verdict = 0, attn_down_verdict = 0, rate_up_verdict = 0, rate_down_verdict = 0,
                 max_up_verdict = 0, max_down_verdict = 0;
    bool operator==(const TStr_4740_result&) const = default;
};

// Sizes of the instruments' stored result images; shorter blobs are zero-filled behind their end.
inline constexpr std::size_t kQv6620ResultSize = 4196;
inline constexpr std::size_t kQv4740AResultSize = 4372;
inline constexpr std::size_t kRayResultSize = 40;

// The Ethernet tester's record: its result image as stored (little-endian, packed).
struct TStr_6620_result {
    std::int32_t function_type_code = 0;
    QString function_type;
    std::array<std::uint8_t, kQv6620ResultSize> result{};
    bool operator==(const TStr_6620_result&) const = default;
};

// The QV4740A record: its packed result image as stored.
struct TStr_4740A_result {
    std::int32_t function_type_code = 0;
    QString function_type;
    std::array<std::uint8_t, kQv4740AResultSize> result_block{};
    bool operator==(const TStr_4740A_result&) const = default;
};

// The QV8810 result record. No loader fills it: its first field, the test
// code, is what the generic report window reads of a QV8810 record.
struct TStr_8810_result {
    std::int32_t test_code = 0;
    bool operator==(const TStr_8810_result&) const = default;
};

using TRayResult = std::array<std::uint8_t, kRayResultSize>;

// The pulse chart's scale, set when a pulse-mask record is opened and read by
// the pulse window. Not part of a record: clearing the view keeps it.
struct TPulseMaskScale {
    std::int32_t base = 128;
    double upper = 2.844; // V, 1.2 x 2.37 V (75 ohm)
    double lower = -0.474;
    std::int32_t divisions = 7;
    bool operator==(const TPulseMaskScale&) const = default;
};

// Copies a stored blob into a fixed image: at most N bytes, zeros behind its end.
template <std::size_t N> void CopyBlob(std::array<std::uint8_t, N>& image, const QByteArray& blob)
{
    image.fill(0);
    const std::size_t n = std::min<std::size_t>(N, static_cast<std::size_t>(blob.size()));
    for (std::size_t i = 0; i < n; ++i)
        image[i] = static_cast<std::uint8_t>(blob[static_cast<qsizetype>(i)]);
}

} // namespace dv

// The process-wide instances.
extern dv::TPublicInfo TPublicInfo;
extern dv::TSetInfo TSetInfo;
extern dv::TBasicAnalyse TBasicAnalyse;
extern dv::TWanrnSecond TWanrnSecond;
extern dv::TG821Analyse TG821Analyse;
extern dv::TG826Analyse TG826Analyse;
extern dv::TDianPing TDianPing;
extern dv::TBaoWeng TBaoWeng;
extern dv::TM2100Analyse TM2100Analyse;
extern dv::TSignalAnalyse TSignalAnalyse;
extern dv::TEventRecord TEventRecord;
extern dv::TResult SlaveResult; // second channel, detail row "10"
extern dv::TResult MainResult;  // main channel, detail row "11"
extern dv::TJITTER_PULSE TJITTER_PULSE;
extern dv::TLevel TLevel;
// "+Vp:" or "-Vp:", set by the pulse window, printed by the pulse report.
extern QString PulseAmplitudeLabel;
extern dv::TQv4730_setinnfo TQv4730_setinnfo;
extern dv::TLine_basic_analysis TLine_basic_analysis;
extern dv::TTrans_annlysis TTrans_annlysis;
extern dv::TLink_analysis TLink_analysis;
extern dv::TGraph TGraph;
extern dv::TAlarm_analysis TAlarm_analysis;
extern dv::TLine_BERT TLine_BERT;
extern dv::TSata_analysis TSata_analysis;
extern dv::IEC104_Struct IEC104_Struct;
extern dv::TShareData TShareData;
extern dv::TStr_4720_result TStr_4720_result;
extern dv::TStr_4710_result TStr_4710_result;
extern dv::TStr_4740_result TStr_4740_result;
extern dv::TStr_6620_result TStr_6620_result;
extern dv::TStr_4740A_result TStr_4740A_result;
extern dv::TStr_8810_result TStr_8810_result;
// The optical power meter's 40-byte result image.
extern dv::TRayResult RayResult;
extern dv::TPulseMaskScale PulseMaskScale;
