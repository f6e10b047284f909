#pragma once
// Bar codes a payable title is paid by: the bank's default bar-code type, a
// bank slip's digitable line turned into its bar code, the collection bar
// code of utility and tax bills (44 digits: segment, value indicator,
// check digit, value, free field) read into its four line blocks, due date
// and value, and the modality's bank account copied into the supplier.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"

struct TCodBarFEBRABAN {
  std::string codigoBarra{};
  // 11 digits of the bar code and their check digit each
  std::string linhaDigitavelBloco1{}, linhaDigitavelBloco2{}, linhaDigitavelBloco3{}, linhaDigitavelBloco4{};
  db::TDateTime DataVencimento = 0;  // 0: no usable due date
  int64_t ValorCentavos = 0;         // 0: unreadable
  double Valor() const { return static_cast<double>(ValorCentavos) / 100.0; }
  std::string LinhaDigitavel() const {
    return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 + linhaDigitavelBloco4;
  }
};

// The bank's default ID_TIPO_CODBAR, 0 when it has none.
double TipoCodBarPadrao(double banco);

// The 44-digit bar code of a 47-digit bank-slip line (bank, currency,
// general digit, factor and value, the free field without the three field
// digits). Lengths and check digits are the caller's to check; a text that
// is not a 47-digit line gives an empty code.
void LinhaDigitavelParaCodBarra(const std::string& linha, std::string& codigo);

// The issue date of the payables list's current title (0 when none): a
// collection bar code dated before it carries no due date.
db::TDateTime EmissaoTituloAtual();

// The due date a collection bar code carries: the first eight digits of its
// free field (from 24 on segment 6, from 20 otherwise) as year, month, day;
// 0 when the code is not 44 characters, the date is not a date or it falls
// before 'emissao'.
db::TDateTime VencimentoCodBar(const std::string& codigo, db::TDateTime emissao);
bool CodBarTemVencimento(const std::string& codigo, db::TDateTime emissao);
bool CodBarTemVencimento(const std::string& codigo);

// Reads a collection bar code. A code of another length than 44 ("Atenção!
// Quantidade de dígitos do Código de Barra Incorreta!") or with a wrong
// general check digit ("Atenção! Dígito Verificador não confere!") is
// refused with its message and a silent abort; 'r' is then left emptied.
// Value indicator 6 or 7 checks by modulus 10, any other by modulus 11.
void DecodificaCodBarFEBRABAN(const std::string& codigo, db::TDateTime emissao, TCodBarFEBRABAN& r);
void DecodificaCodBarFEBRABAN(const std::string& codigo, TCodBarFEBRABAN& r);

// The read-only state of a utility sub-page's edits for its entry mode ("B"
// bar code, anything else the line blocks); none for a paying bank without
// such a sub-page (only 33, 41, 237, 637 and 756 have one).
struct EstadoEntradaCodBarra {
  bool codigoSomenteLeitura = false;
  bool blocosSomenteLeitura = false;
  bool vencimentoSomenteLeitura = false;  // the bar code carries its own date
  bool valorSomenteLeitura = true;
};
std::optional<EstadoEntradaCodBarra> AjustaEntradaCodBarra(int bancoPagador, const std::string& modo,
                                                            const std::string& codigo, db::TDateTime emissao);

// Whether a bill sub-page tests the slip typed for the row's kind before it is
// cut: each page tests its own kinds (the old Bradesco page, leiaute other than
// "CNAB 240", and HSBC only "31"; Citibank "081"; Safra "CAB" and "COB"), a
// kind is one of them or not (an empty kind never is).
bool FormaTestaCodBarBoleto(int banco, const std::string& leiaute, const std::string& forma);

// The length and check-digit test of a slip typed on a bill sub-page, in the
// layout chosen (a line of 47 digits with its three field digits and the
// general digit of the code it stands for, or a bar code of 44 digits with its
// general digit at position 5): the message of the refusal, empty when it
// passes. A text longer than that gives the length message, a shorter one
// fails with the check-digit message.
std::string TestaCodBarBoleto(int layout, const std::string& texto);

// A digitable-line block of a utility sub-page left by the clerk (i from 0 to
// 3): the refusal, if any. Block 1's third digit (the value indicator) 6 or 7
// checks every block by modulus 10, any other by modulus 11.
enum class RecusaBloco { Nenhuma, Tamanho, SemBloco1, Digito };
RecusaBloco TestaBlocoLinhaDigitavel(const std::string (&blocos)[4], int i);
std::string MensagemRecusaBloco(RecusaBloco r);
// The 44-digit bar code of four complete blocks (empty unless all four hold 12).
std::string CodBarDosBlocos(const std::string (&blocos)[4]);

// Copies the modality row's bank account into the supplier's row, agency and
// account as typed (their leading zeros kept), in the session's current
// transaction; "Dados atualizados!" once stored. A failure reaches the caller.
void AtualizaContaFornecedor(const db::DataSet& m, const db::Value& fornecedor);
