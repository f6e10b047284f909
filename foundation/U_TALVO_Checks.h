#pragma once
// Global routines of U_TALVO that check Brazilian fiscal data before a screen
// stores or prints it (CNPJ, CPF, state registration, e-mail, access key,
// bank-slip homologation and printing, CT-e permission, weighing ticket,
// order category). The reply records of the document managers are edoc's
// (edoc/U_ControleTipoDocumento.h).
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DelphiDate.h"

// --- message boxes -------------------------------------------------------------

enum class TIconeMensagem { Aviso, Erro, Informacao };
// The message boxes these checks show (text, caption, icon; OK button only).
// They go through the library application's message box once the
// application object exists (the load step); before that, to the log.
extern std::function<void(const std::string& texto, const std::string& titulo, TIconeMensagem icone)>
    CaixaMensagemChecagens;

// --- checks --------------------------------------------------------------------

// Asks the database's CNPJ routine (which refuses fourteen equal digits); "99.999.999/9999-99"
// is never valid.
bool CnpjValido(const std::string& cnpj);
// The CPF's two modulo-11 check digits agree with its first nine digits
// (points, dash and blanks ignored; other than eleven digits is wrong).
// Eleven equal digits satisfy the rule: CpfDigitosRepetidos tells them apart.
bool CpfDigitosCorretos(const std::string& cpf);
// The eleven digits are all the same ("000.000.000-00" up to "99999999999").
bool CpfDigitosRepetidos(const std::string& cpf);
// A CPF: its check digits right and its digits not all the same.
bool CpfValido(const std::string& cpf);
// Masks the digits of the text (zeros in front) and writes the mask back into it.
std::string FormataCnpj(std::string& cnpj);
std::string FormataCpf(std::string& cpf);
// 0 valid, 1 invalid; "ISENTO" is valid; dots are ignored.
int ValidaInscricaoEstadual(const std::string& inscricao, const std::string& uf);
bool EmailValido(const std::string& email);
bool IdentificadorValido(const std::string& texto);
// Empty when the access key agrees with the typed invoice, else the lines to show.
std::string ValidaChaveAcesso(const std::string& chave, int codigoUf, const std::string& documentoContraparte,
                              const std::string& documentoEmpresa, int numero, int serie, int modelo,
                              db::TDateTime dataEmissao);
// Whether bank slips of the collection species may be printed for the current
// account: when a homologation row exists for the pair. The row's HOMOLOGADO
// flag is data for the slip layouts; it does not decide here.
bool BoletoHomologado(const std::string& conta, bool mostraMensagem, double especieCobranca,
                      double contaCorrente);
// Whether the slip of a title to receive may be printed: its species and
// effective account (correspondent, else its own, else its bank's) are
// homologated, and the NF-e of its invoice, when there is one, was transmitted
// (authorised, or issued in a contingency mode). Refusals show their message,
// except a title that is not found. The origin is not used.
bool PodeImprimirBoleto(const std::string& origem, double sequencialTituloReceber);
// PodeImprimirBoleto for the smallest title of each species and account of the
// invoice's titles; every group is checked (and may show its message). True
// when the invoice has no title.
bool PodeImprimirBoletosNota(double sequencialNotaSaida);
// Returns when the session user may emit CT-e; otherwise warns where the
// permission is granted and stops the caller with a silent abort.
void VerificaPermissaoCTe();
// Category 0 (none) passes; an unknown or deactivated category is refused with its message.
bool CategoriaPedidoAtiva(double categoria);
// The reasons why the weighing cannot join the load list (empty when it can);
// the same text goes to erros.
std::string ValidaPesagemRomaneio(std::string& erros, double romaneio, double pesagem);
