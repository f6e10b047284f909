/*
 * Checks and converts the codes a payable is paid by, and reads or writes the few database values
 * that go with them. Collection codes are decoded in one pass: length, general digit, value, due
 * date, then the four line blocks. CodBarDosBlocos goes the other way, from blocks to code. Bank
 * slips have their own test, which turns a line into its bar code to check the general digit too.
 * The overloads without an issue date take it from the payables list's current title.
 */
#include "finance/CodigoBarrasPagamento.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "finance/U_Titulo_Pagar.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// An empty text is not a number here. Callers rely on this before std::stoi and std::stoll, which
// throw on text without digits.
bool SoDigitos(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

// Positions counted from 1, as the layouts state them.
std::string Pos(const std::string& s, size_t inicio, size_t tamanho) {
  // A start past the end gives an empty string and a text that ends early gives a shorter piece,
  // so substr never throws for its start.
  return inicio - 1 < s.size() ? s.substr(inicio - 1, tamanho) : std::string();
}

// The general check digit's modulus, by the value indicator.
int Modulo(const std::string& c) { return c[2] == '6' || c[2] == '7' ? 10 : 11; }

// Abort leaves by exception, so the statements after a call to Recusa do not run. The decoder
// depends on this when it goes on to read fixed positions.
void Recusa(const char* mensagem) {
  ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
  ui::Abort();
}

}  // namespace

double TipoCodBarPadrao(double banco) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG #6018 */ ID_TIPO_CODBAR FROM TALVO_FIN.TIPO_CODBAR"
      " WHERE CODIGO_BANCO = :BANCO AND CODIGO_BARRA_PADRAO = 1 ORDER BY ID_TIPO_CODBAR");
  q.ParamByName("BANCO").SetAsFloat(banco);
  q.Open();
  // When several types are marked as default, the lowest ID_TIPO_CODBAR wins through the query's
  // order.
  return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
}

void LinhaDigitavelParaCodBarra(const std::string& linha, std::string& codigo) {
  codigo = slip::CodigoBarrasDaLinha(QString::fromStdString(linha)).toStdString();
}

db::TDateTime EmissaoTituloAtual() {
  // The form pointer is tested first, then the open query, then its rows, because each test needs
  // the one before it.
  if (!F_Titulo_Pagar || !F_Titulo_Pagar->Q_TituloPagar.Active() || F_Titulo_Pagar->Q_TituloPagar.IsEmpty()) return 0;
  const db::Field& f = F_Titulo_Pagar->Q_TituloPagar.FieldByName("DATA_EMISSAO");
  return f.IsNull() ? 0 : f.AsDateTime();
}

db::TDateTime VencimentoCodBar(const std::string& codigo, db::TDateTime emissao) {
  if (codigo.size() != 44) return 0;
  // Both cuts run to position 44: 24 plus 21 characters, or 20 plus 25. With segment 1 and
  // "20240315" at positions 20 to 27, the due date is 15/03/2024.
  const std::string livre = codigo[1] == '6' ? Pos(codigo, 24, 21) : Pos(codigo, 20, 25);
  const std::string data = livre.substr(0, 8);
  // Free fields often hold other data than a date, so text that is not all digits means no due
  // date and not an error.
  if (!SoDigitos(data)) return 0;
  const int ano = std::stoi(data.substr(0, 4)), mes = std::stoi(data.substr(4, 2)), dia = std::stoi(data.substr(6, 2));
  if (!db::IsValidDate(ano, mes, dia)) return 0;
  const db::TDateTime d = db::EncodeDate(ano, mes, dia);
  // A due date equal to the issue date is kept; only an earlier one is dropped.
  return emissao > d ? 0 : d;
}

bool CodBarTemVencimento(const std::string& codigo, db::TDateTime emissao) {
  return VencimentoCodBar(codigo, emissao) > 0;
}
bool CodBarTemVencimento(const std::string& codigo) { return CodBarTemVencimento(codigo, EmissaoTituloAtual()); }

void DecodificaCodBarFEBRABAN(const std::string& c, db::TDateTime emissao, TCodBarFEBRABAN& r) {
  // Emptied before the first test, so a refusal cannot leave the previous code's data in r.
  r = TCodBarFEBRABAN();
  // Shorter codes too: every position below is read from a full code.
  if (c.size() != 44) Recusa("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
  const std::string valor = Pos(c, 5, 11);
  const int modulo = Modulo(c);
  // The general digit sits at position 4 and is left out of its own sum, which runs over the other
  // 43 digits. SoDigitos comes first so that DigitoModulo receives digits only.
  if (!SoDigitos(c) || DigitoModulo(c.substr(0, 3) + c.substr(4), modulo) != c[3] - '0')
    Recusa("Atenção! Dígito Verificador não confere!");
  r.codigoBarra = c;
  // Eleven digits fit easily in 64 bits. "00000012345" gives 12345 cents, which Valor() returns as
  // 123.45.
  r.ValorCentavos = std::stoll(valor);
  r.DataVencimento = VencimentoCodBar(c, emissao);
  std::string* blocos[] = {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3,
                           &r.linhaDigitavelBloco4};
  // Blocks start at offsets 0, 11, 22 and 33. Each gains its own digit, by the modulus of the
  // whole code, so the full line has 48 digits.
  for (int i = 0; i < 4; ++i) {
    const std::string b = c.substr(static_cast<size_t>(i) * 11, 11);
    *blocos[i] = b + std::to_string(DigitoModulo(b, modulo));
  }
}

void DecodificaCodBarFEBRABAN(const std::string& codigo, TCodBarFEBRABAN& r) {
  DecodificaCodBarFEBRABAN(codigo, EmissaoTituloAtual(), r);
}

std::optional<EstadoEntradaCodBarra> AjustaEntradaCodBarra(int bancoPagador, const std::string& modo,
                                                            const std::string& codigo, db::TDateTime emissao) {
  switch (bancoPagador) {
    case 33: case 41: case 237: case 637: case 756: break;
    default: return std::nullopt;
  }
  EstadoEntradaCodBarra e;
  // The two ways of entry exclude each other: mode "B" opens the code and locks the blocks,
  // another mode does the reverse. The value keeps its default and stays read-only in both.
  e.codigoSomenteLeitura = modo != "B";
  e.blocosSomenteLeitura = modo == "B";
  e.vencimentoSomenteLeitura = CodBarTemVencimento(codigo, emissao);
  return e;
}

bool FormaTestaCodBarBoleto(int banco, const std::string& leiaute, const std::string& forma) {
  using Formas = std::vector<std::string>;
  static const Formas boleto = {"30", "31"}, liquidacao = {"31"}, citibank = {"081"},
                      itau = {"13", "19", "28", "30", "31"}, santander = {"11", "30", "31"},
                      bradesco240 = {"19", "30", "31"}, safra = {"CAB", "COB"};
  const Formas* formas = nullptr;
  switch (banco) {
    case 1: case 356: case 409: case 41: case 637: case 756: formas = &boleto; break;
    case 399: formas = &liquidacao; break;
    case 745: formas = &citibank; break;
    case 341: formas = &itau; break;
    case 33: formas = &santander; break;
    case 422: formas = &safra; break;
    // Bradesco is the one bank here whose kinds depend on the layout: "30" is tested under "CNAB
    // 240" but not under another layout.
    case 237: formas = leiaute == "CNAB 240" ? &bradesco240 : &liquidacao; break;
    default: return false;
  }
  return std::find(formas->begin(), formas->end(), forma) != formas->end();
}

std::string TestaCodBarBoleto(int layout, const std::string& texto) {
  // A letter or sign would be read as a zero by the check digits and could pass them.
  const bool soDigitos = std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Layout 1 is the digitable line; any other number is treated as a bar code.
  if (layout == 1) {
    if (texto.size() > 47) return "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
    if (!soDigitos) return "Atenção! Linha Digitável Incorreta!\nA Linha Digitável deve conter somente números!";
    // The three field digits leave the due-date factor and the value (the fifth field) to the
    // general digit of the code the line stands for: that one is checked too.
    std::string codigo;
    // Converted only at full length. For a shorter text codigo stays empty, and the length test
    // below refuses it before the validators are called.
    if (texto.size() == 47) LinhaDigitavelParaCodBarra(texto, codigo);
    if (texto.size() < 47 || !ValidaLinhaDigitavel(texto) || !ValidaCodigoBarrasBoleto(codigo))
      return "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
    return {};
  }
  if (texto.size() > 44) return "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
  if (!soDigitos) return "Atenção! Código de Barra Incorreto!\nO Código de Barras deve conter somente números!";
  // A code shorter than a slip's 44 digits cannot hold its general digit's sum.
  if (texto.size() < 44 || !ValidaCodigoBarrasBoleto(texto))
    return "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
  return {};
}

RecusaBloco TestaBlocoLinhaDigitavel(const std::string (&blocos)[4], int i) {
  const std::string& b = blocos[i];
  // An empty block passes, so the clerk can leave a field blank and return to it later.
  if (b.empty()) return RecusaBloco::Nenhuma;
  if (b.size() != 12) return RecusaBloco::Tamanho;
  // Block 1 holds the value indicator that sets the modulus for all four, so it must be complete
  // before Modulo reads its third character. For i = 0 the test above has already covered this.
  if (blocos[0].size() != 12) return RecusaBloco::SemBloco1;
  const int modulo = Modulo(blocos[0]);
  // The last character is checked as a digit before its value is compared with the calculated one.
  if (b[11] < '0' || b[11] > '9' || DigitoModulo(b.substr(0, 11), modulo) != b[11] - '0') return RecusaBloco::Digito;
  return RecusaBloco::Nenhuma;
}

std::string MensagemRecusaBloco(RecusaBloco r) {
  switch (r) {
    case RecusaBloco::Tamanho: return "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.";
    case RecusaBloco::SemBloco1:
      return "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.";
    case RecusaBloco::Digito: return "Atenção! Dígito Verificardo não confere!";
    case RecusaBloco::Nenhuma: break;
  }
  return {};
}

std::string CodBarDosBlocos(const std::string (&blocos)[4]) {
  std::string c;
  for (const std::string& b : blocos) {
    // Only lengths are tested here; the check digits are TestaBlocoLinhaDigitavel's work. Dropping
    // each twelfth character leaves 4 x 11 = 44.
    if (b.size() != 12) return {};
    c += b.substr(0, 11);
  }
  return c;
}

void AtualizaContaFornecedor(const db::DataSet& m, const db::Value& fornecedor) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "UPDATE /*PRG #6018 */ TALVO_MAT.FORNECEDOR SET CODIGO_BANCO = :BANCO, CODIGO_AGENCIA = :AGENCIA,"
      " DIGITO_AGENCIA = :DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR = :CONTA, DIGITO_CONTA_CORRENTE = :DIGITO_CONTA"
      " WHERE CODIGO_FORNECEDOR = :FORNECEDOR");
  q.ParamByName("BANCO").SetValue(m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value());
  // The agency and account are codes: "0012" stays "0012".
  auto texto = [&](const char* coluna) {
    const db::Field& f = m.FieldByName(coluna);
    // A null column stays null in the supplier's row instead of turning into empty text.
    return f.IsNull() ? db::Value() : db::Value(QString::fromStdString(f.AsString()).trimmed().toStdString());
  };
  q.ParamByName("AGENCIA").SetValue(texto("CODIGO_AGENCIA_FORNECEDOR"));
  q.ParamByName("DIGITO_AGENCIA").SetValue(texto("DIGITO_AGENCIA_FORNECEDOR"));
  q.ParamByName("CONTA").SetValue(texto("CONTA_CORRENTE_FORNECEDOR"));
  q.ParamByName("DIGITO_CONTA").SetValue(texto("DIGITO_CONTA_FORNECEDOR"));
  q.ParamByName("FORNECEDOR").SetValue(fornecedor);
  q.ExecSQL();
  // Reached only when ExecSQL did not throw.
  ui::MessageDlg("Dados atualizados!", ui::mtWarning, ui::mbOK);
}
