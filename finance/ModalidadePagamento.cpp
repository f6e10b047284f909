/*
 * Decides whether a payment row may go ahead, showing a message and returning false at the first
 * rule it breaks. ChecaModalidade takes the rules in numbered order, using the title's values and
 * the callbacks its caller puts in c; ChecaPixBanrisul is a separate check of the PIX channel and
 * key. The checks also change the row on the way, padding the account type, computing check
 * digits, filling the bank and clearing columns, and a later refusal does not undo those changes.
 * Their order therefore matters as much as their conditions.
 */
#include "finance/ModalidadePagamento.h"

#include <QString>
#include <initializer_list>

#include "finance/ChavePix.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Field.h"
#include "platform/ui/Messages.h"

namespace {

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
// Blanks count as empty here, while Texto returns the text untrimmed; comparisons with a code
// therefore wrap Texto in Trim.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
// A number column compared with a bank code (empty is no bank).
bool Banco(const db::Field& f, int codigo) { return !f.IsNull() && f.AsFloat() == codigo; }
// A kind that is not a number arrives as -1, which is in none of the lists used below.
bool Em(int v, std::initializer_list<int> l) {
  for (int x : l)
    if (x == v) return true;
  return false;
}

// The result is always false, so a rule can show its message and refuse in a single return.
bool Aviso(const std::string& t) {
  ui::MessageDlg(t, ui::mtWarning, ui::mbOK);
  return false;
}
bool Erro(const std::string& t) {
  ui::MessageDlg(t, ui::mtError, ui::mbOK);
  return false;
}

db::Field& F(db::DataSet& m, const char* c) { return m.FieldByName(c); }

// (a) a key kind without a key.
bool ChaveInformada(db::DataSet& m) {
  if (!Vazio(F(m, "TIPO_CHAVE")) && Vazio(F(m, "CHAVE_PIX")))
    return Aviso("O tipo de chave está marcado, necessário informar a chave pix.");
  return true;
}
// (b) and (c): the e-mail and CPF/CNPJ keys (an empty key was refused by (a)).
bool FormatoChave(db::DataSet& m) {
  // An empty message means the key is accepted. Run ChaveInformada first, so that a key kind with
  // a blank key gets its own message.
  const std::string erro = ErroChavePix(Trim(Texto(F(m, "TIPO_CHAVE"))), Texto(F(m, "CHAVE_PIX")));
  return erro.empty() || Erro(erro);
}
// (d) the account type in two digits.
void TipoContaDoisDigitos(db::DataSet& m) {
  // "1" becomes "01" and "2" becomes "02"; "01", an empty value or anything else is left as it is,
  // so running it twice does no harm.
  const std::string t = Trim(Texto(F(m, "TIPO_CONTA")));
  if (t == "1" || t == "2") F(m, "TIPO_CONTA").SetAsString("0" + t);
}
bool Preenchidos(db::DataSet& m, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (Vazio(F(m, c))) return false;
  return true;
}

bool DadosBoleto(db::DataSet& m) {
  if (Vazio(F(m, "CODIGO_BARRA_BOLETO")))
    return Erro("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.");
  // A date stored as 0 counts as missing, just like null. The three checks stop at the first gap,
  // so the user sees one message at a time.
  if (F(m, "DATA_VENCIMENTO_BOLETO").IsNull() || F(m, "DATA_VENCIMENTO_BOLETO").AsFloat() == 0)
    return Erro("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.");
  if (F(m, "DATA_PAGAMENTO_BOLETO").IsNull() || F(m, "DATA_PAGAMENTO_BOLETO").AsFloat() == 0)
    return Erro("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.");
  return true;
}

}  // namespace

double ArredondaValor(int decimais, double valor) { return ArredondaDecimais(decimais, valor); }

// Leading zeros are lost: "05" and "5" both give 5. A missing column, a null or a kind in letters
// such as "TED" gives -1 instead of an error.
int NumeroModalidade(const db::DataSet& m) {
  const db::Field* f = m.FindField("MODALIDADE_PAGAMENTO");
  if (!f || f->IsNull()) return -1;
  bool ok = false;
  const int n = QString::fromStdString(Trim(f->AsString())).toInt(&ok);
  return ok ? n : -1;
}

bool ValidaDocumentoFavorecido(db::DataSet& m, bool validar) {
  if (!validar) return true;
  const std::string nome = Trim(Texto(F(m, "RAZAO_SOCIAL_FAVORECIDO")));
  const std::string documento = Trim(Texto(F(m, "CNPJ_CPF_FAVORECIDO")));
  // A favoured party left wholly blank is accepted. Once either the name or the document is
  // filled, the document has to be valid, so a name alone is refused.
  if (nome.empty() && documento.empty()) return true;
  // Only "J" asks for a CNPJ; any other person kind, an empty one included, is checked as a CPF.
  if (Trim(Texto(F(m, "TIPO_PESSOA_FAVORECIDO"))) == "J") {
    if (documento.empty() || !CnpjValido(documento)) return Erro("CNPJ do Favorecido inválido !");
    return true;
  }
  if (documento.empty() || !CpfValido(documento))
    return Erro("CPF do Favorecido inválido !");
  return true;
}

bool ChecaModalidade(db::DataSet& m, const TChecagemModalidade& c) {
  const int modalidade = NumeroModalidade(m);
  const db::Field& pagador = F(m, "CODIGO_BANCO_MODALIDADE");
  // Kept as a lambda so that it runs, and shows its message, only when the conditions before it in
  // each && let it.
  auto documento = [&] { return ValidaDocumentoFavorecido(m, c.validarCnpjCpf); };

  // 1. By the paying bank.
  if (Banco(pagador, 237)) {
    // The missing or malformed key is reported before the general list of required fields, so the
    // user gets the more exact message first.
    if (modalidade == 45) {
      if (!ChaveInformada(m) || !FormatoChave(m)) return false;
      TipoContaDoisDigitos(m);
      if (!Preenchidos(m, {"TIPO_CHAVE", "CHAVE_PIX", "TIPO_CONTA", "FINALIDADE_DOC"}))
        return Aviso("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                     "modalidade 45.\r\nFavor Verificar!");
    } else if (modalidade == 47) {
      TipoContaDoisDigitos(m);
      if (!Preenchidos(m, {"PIX_QRCODE", "TIPO_CONTA", "FINALIDADE_DOC"}))
        return Aviso("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
                     "47.\r\nFavor Verificar!");
    }
    if (!documento()) return false;
  } else if (Banco(pagador, 399)) {
    if (Trim(Texto(F(m, "FINALIDADE_DOC"))) != "22" && !documento()) return false;
  } else if (Banco(pagador, 1)) {
    // For the banks from here to 341, the listed kinds skip the favoured party's document. A kind
    // that gave -1 is not listed, so its document is checked. Bank 756 has its document check in
    // step 10.
    if (!Em(modalidade, {11, 16, 17, 18, 21, 22, 23, 24}) && !documento()) return false;
  } else if (Banco(pagador, 275)) {
    if (!Em(modalidade, {16, 17, 18, 22, 23, 24, 25, 26, 27}) && !documento()) return false;
  } else if (Banco(pagador, 409)) {
    if (!Em(modalidade, {5, 6, 7}) && !documento()) return false;
  } else if (Banco(pagador, 341)) {
    // Here the document is checked before the PIX fields, the reverse of bank 237. The account
    // type is padded for both PIX kinds but, unlike there, is not required.
    if (!Em(modalidade, {16, 17, 18, 19, 22, 25, 27, 28}) && !documento()) return false;
    if (modalidade == 45) {
      if (!ChaveInformada(m)) return false;
      TipoContaDoisDigitos(m);
      if (!FormatoChave(m)) return false;
      if (!Preenchidos(m, {"TIPO_CHAVE", "CHAVE_PIX", "FINALIDADE_DOC"}))
        return Aviso("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade "
                     "45.\r\nFavor Verificar!");
    } else if (modalidade == 47) {
      TipoContaDoisDigitos(m);
      if (!Preenchidos(m, {"PIX_QRCODE", "FINALIDADE_DOC"}))
        return Aviso("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor "
                     "Verificar!");
    }
  }

  // 2. The bar-code grid's values.
  if (c.SetaValorCampoBoleto) c.SetaValorCampoBoleto();

  // 3. The ceiling: what the rows launch may not pass the title's net value.
  double lancado = c.lancadoGravado + Numero(F(m, "VALOR"));
  // The stored total already counts this row's old amount, which must come off before the new one
  // is compared. With a title of 1000, 900 stored of which this row is 300, and the row changed to
  // 400, the sum is 900 + 400 - 300 = 1000 and passes; 401 would give 1001 and be refused.
  if (m.State() == db::DataSetState::Edit) {
    const db::Value antes = F(m, "VALOR").OldValue();
    if (!antes.IsNull()) lancado -= antes.AsFloat();
  }
  // Both sides are rounded to cents because sums of doubles drift: 0.1 + 0.2 comes out slightly
  // above 0.3 and would otherwise be refused against a title of 0.30.
  if (ArredondaValor(2, c.valorLiquido) < ArredondaValor(2, lancado)) {
    Aviso("O valor a pagar não pode ser maior que o valor do título!");
    if (c.FocaValor) c.FocaValor();
    return false;
  }

  // 4. The slip's value is one of the title's values.
  const double documentoBoleto = ArredondaValor(2, Numero(F(m, "VALOR_DOCUMENTO")));
  // Matching any one of the three values is enough: a slip of 150.00 passes when the title is
  // 150.00 though only 100.00 is still open. An empty or zero slip value, or a favoured bank of
  // 33, skips the rule. Comparing doubles with != works because all of them went through the same
  // rounding.
  if (!Banco(F(m, "CODIGO_BANCO_FORNECEDOR"), 33) && documentoBoleto > 0 &&
      documentoBoleto != ArredondaValor(2, c.valorTitulo) && documentoBoleto != ArredondaValor(2, c.valorAberto) &&
      documentoBoleto != ArredondaValor(2, c.valorAtualizado)) {
    Aviso("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!");
    if (c.FocaModalidade) c.FocaModalidade();
    return false;
  }

  // 5. Bradesco's digits of the favoured account.
  if (Banco(F(m, "CODIGO_BANCO_FORNECEDOR"), 237) && Trim(Texto(F(m, "MODALIDADE_PAGAMENTO"))) == "31") {
    const std::string conta = Texto(F(m, "CONTA_CORRENTE_FORNECEDOR"));
    // The check digits are computed from the bare account number, so one typed as "1234-5" is
    // refused rather than cleaned up. When accepted, the computed digits replace whatever the two
    // digit columns held.
    if (conta.find('.') == std::string::npos && conta.find('-') == std::string::npos) {
      F(m, "DIGITO_AGENCIA_FORNECEDOR").SetAsString(DigitoVerificadorBradesco(Trim(Texto(F(m, "CODIGO_AGENCIA_FORNECEDOR")))));
      F(m, "DIGITO_CONTA_FORNECEDOR").SetAsString(DigitoVerificadorBradesco(Trim(conta)));
    } else {
      return Aviso("Atenção! A Conta Corrente informada(" + conta +
                   ") possui caracteres especiais. Verifique o cadastro de Entidades!");
    }
  }

  // 6. The paying bank.
  if (pagador.IsNull() || Trim(pagador.AsString()).empty()) return Erro("É necessário informar o Banco! ");

  // 7. Kinds between accounts of one bank or of different banks.
  const std::string codigo = Trim(Texto(F(m, "MODALIDADE_PAGAMENTO")));
  const db::Field& favorecido = F(m, "CODIGO_BANCO_FORNECEDOR");
  // Without a favoured bank this is false, so kinds limited to one bank are refused while kinds
  // meant for different banks go through.
  const bool mesmoBanco = !favorecido.IsNull() && favorecido.AsFloat() == pagador.AsFloat();
  // Compares the kind as text, so "01" must be stored with its zero; the number in modalidade
  // would not tell "1" from "01".
  auto codigoEm = [&](std::initializer_list<const char*> l) {
    for (const char* x : l)
      if (codigo == x) return true;
    return false;
  };
  // At bank 399, kind "01" to an account at 341 is refused, and so is kind "03" to another account
  // at 399.
  if (Banco(pagador, 399)) {
    if (codigoEm({"01", "02", "05", "07", "34", "30"}) && !mesmoBanco)
      return Aviso("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco");
    if (codigoEm({"03", "31"}) && mesmoBanco)
      return Aviso("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes");
  } else if (Banco(pagador, 409)) {
    if (codigoEm({"02", "03", "04"}) && !Banco(favorecido, 409))
      return Aviso("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.");
  }

  // 8. Santander takes a bar code only for slips and bills.
  if (Banco(pagador, 33) && !codigoEm({"11", "30", "31"})) F(m, "CODIGO_BARRA_BOLETO").Clear();

  // 9. Bradesco's "CNAB 240" file needs the slip's bank, bar code and dates.
  if (Banco(pagador, 237) && c.leiaute_pagfor == "CNAB 240") {
    // Only a null bank is filled, so one already given is kept. This happens before the slip's
    // data is checked and stays in the row if that check refuses.
    if (F(m, "CODIGO_BANCO").IsNull()) F(m, "CODIGO_BANCO").SetValue(pagador.Value());
    if (codigo == "11" && !DadosBoleto(m)) return false;
  }

  // 10. Sicoob.
  if (Banco(pagador, 756)) {
    if (!documento()) return false;
    if (F(m, "CODIGO_BANCO").IsNull()) F(m, "CODIGO_BANCO").SetValue(pagador.Value());
    if (codigo == "11" && !DadosBoleto(m)) return false;
    // Reached only once the checks above have passed. Kind "16" alone keeps the tax reference and
    // INSS parameter; columns the dataset does not have are skipped.
    if (codigo != "16")
      for (const char* campo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                "ID_PARAMETRO_PAGAMENTO_INSS"})
        if (db::Field* f = m.FindField(campo)) f->Clear();
  }
  return true;
}

bool ChecaPixBanrisul(db::DataSet& m) {
  const std::string forma = "\"Transferências via PIX\"";
  // Like Aviso and Erro it always gives false, but with its own window title and an information
  // icon.
  auto recusa = [&](const std::string& texto) {
    LibraryApplication().MessageBox(texto, ".:: Opção Não Disponível ::.", ui::MB_ICONINFORMATION);
    return false;
  };
  const std::string modalidade = Trim(Texto(F(m, "MODALIDADE_PAGAMENTO")));
  // This comes before the early return for other kinds; placed after it, channel "009" on a kind
  // such as "01" would be let through.
  if (Trim(Texto(F(m, "CODIGO_COMPENSACAO"))) == "009" && modalidade != "45")
    return recusa("Atenção: Somente é permitido PIX para Forma de Lançamento = " + forma);
  if (modalidade != "45") return true;
  const std::string tipo = Trim(Texto(F(m, "TIPO_CHAVE")));
  auto obrigatorio = [&](const char* campo) {
    return recusa("Atenção: para Forma de Lançamento = " + forma + " é obrigatório o campo \"" + campo +
                  "\" prenchido! Por favor verifique");
  };
  if (tipo.empty()) return obrigatorio("Tipo PIX");
  // Key kind "05" is paid by the account's own data, so it passes with an empty key; with "03" and
  // an empty key the row is refused.
  if (tipo != "05" && Vazio(F(m, "CHAVE_PIX"))) return obrigatorio("CHAVE PIX");
  return true;
}
