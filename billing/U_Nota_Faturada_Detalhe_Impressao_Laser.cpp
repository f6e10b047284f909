// The laser route of the bank-slip dialog: every open collection title of
// the selected invoices and the chosen bank is numbered by the database and
// printed through platform/slip, or through the account's direct-print
// service (slip::ContaCorrente). Every invoice and title of the selection is
// checked before the first slip prints; one refusal prints nothing.
#include <QDate>
#include <QDateTime>
#include <cmath>
#include <QString>
#include <set>

#include "billing/U_MensagemNossoNumero.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "billing/BoletoContaCorrente.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// The titles of the laser route; the run appends the invoices and the order.
// The title's account is its own, else the bank's default one.
const char* kSqlBoletoLaser =
    "SELECT /*PRG# 4493*/ DISTINCT T.*,"
    " TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, T.CODIGO_CEDENTE || T.DIGITO_CEDENTE)"
    "   CODIGO_CEDENTE_FORMATADO"
    " FROM (SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO,"
    " TR.NUMERO_TITULO_BANCO, TR.DESCONTO, TR.DATA_DESCONTO, TR.MORA_DIARIA,"
    " CASE B.NUMERO_DOCUMENTO_BOLETO WHEN 'P' THEN TO_CHAR(P.NUMERO_PEDIDO) WHEN 'N' THEN TO_CHAR(N.NOTA_SAIDA)"
    "      ELSE TR.NUMERO_TITULO END NUMERO_TITULO,"
    " CASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL ELSE TR.DATA_VENCIMENTO END"
    "   DATA_VENCIMENTO,"
    " CASE WHEN :OPCAO_VALOR = 0 THEN ROUND(TR.VALOR * CASE WHEN NVL(TR.CODIGO_INDICE, 1) = 1 THEN 1"
    "   ELSE NVL(NULLIF(TALVO_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :DATA_BASE), 0), 1) END, 2)"
    "   ELSE TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) END VALOR,"
    // The discount in the database's decimal arithmetic, as the dot-matrix slips round it.
    " ROUND(CASE WHEN :OPCAO_VALOR = 0 THEN ROUND(TR.VALOR * CASE WHEN NVL(TR.CODIGO_INDICE, 1) = 1 THEN 1"
    "   ELSE NVL(NULLIF(TALVO_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :DATA_BASE), 0), 1) END, 2)"
    "   ELSE TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) END"
    "   * NVL(TR.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,"
    " ROUND(TR.VALOR * NVL(TR.MULTA, 0) / 100, 2) VALOR_MULTA, TR.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL,"
    " EMP.CODIGO_EMPRESA, EMP.CNPJ, EMP.RAZAO_SOCIAL NOME_EMPRESA, EMP.EMAIL_FINANCEIRO,"
    " C.RAZAO_SOCIAL NOME_CLIENTE, REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,"
    " C.TIPO_PESSOA TIPO_INSCRICAO,"
    " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.ENDERECO || ' ' || C.NUMERO"
    "      ELSE C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA END ENDERECO,"
    " CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.BAIRRO ELSE C.BAIRRO_COBRANCA END BAIRRO,"
    " TALVO.SO_NUMERO(CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.CEP ELSE C.CEP_COBRANCA END) CEP,"
    // The city and state of the postal code; the client's own columns for a code not registered.
    " NVL(CI.DESCRICAO, CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.CIDADE ELSE C.CIDADE_COBRANCA END) CIDADE,"
    " NVL(CI.UF, CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.UF ELSE C.UF_COBRANCA END) UF,"
    " C.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE, C.CODIGO_CLIENTE || '/' || P.CODIGO_REPRESENTANTE"
    "   CODIGO_CLIENTE_REPRESENTANTE,"
    " E.MULTA, NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO,"
    " NVL(E.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA, TR.CODIGO_BANCO,"
    " CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NULL THEN B.LOCAL_PAGAMENTO ELSE BR.LOCAL_PAGAMENTO END LOCAL_PAGAMENTO,"
    " E.CODIGO_CARTEIRA CARTEIRA, CA.CARTEIRA_IMPRESSAO, CA.ESPECIE_BOLETO, NVL(CA.TIPO_COBRANCA, 0)"
    "   TIPO_COBRANCA_CARTEIRA,"
    " CC.NOME_CEDENTE, CC.IMPRIME_ENDERECO_CEDENTE, CC.USO_BANCO_COBRANCA, CC.IMPRIME_DIGITO_VERIFICADOR,"
    " CC.ACEITE_COBRANCA, CC.CODIGO_EMPRESA_BANCO, CC.IDENTIFICACAO_EMPRESA_COBRANCA, CC.UTILIZA_COBREBEMX,"
    " CC.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,"
    " CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, CC.ID_TIPO_CONTA TIPO_CONTA, NVL(CC.CIP, '000') CIP,"
    " CASE WHEN CC.IMPRIME_ENDERECO_CEDENTE = 1 THEN CC.ENDERECO || ',' || CC.NUMERO || ' - ' || CC.BAIRRO || ' - '"
    "        || CC.CIDADE || ' - ' || CC.UF || ' - CEP: ' || CC.CEP"
    "      ELSE EMP.ENDERECO || ', ' || EMP.NUMERO || ' ' || EMP.BAIRRO END ENDERECO_CEDENTE,"
    " EMP.CEP || ' ' || EMP.CIDADE || ' ' || EMP.UF COMPLEMENTO_CEDENTE,"
    " CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NULL THEN CC.IMPRIME_SACADOR_AVALISTA"
    "      ELSE CCR.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,"
    " CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NULL THEN CC.SACADOR_AVALISTA ELSE CCR.SACADOR_AVALISTA END"
    "   SACADOR_AVALISTA,"
    " CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.CODIGO_EMPRESA_BANCO ELSE CC.CODIGO_CEDENTE END"
    "   CODIGO_CEDENTE,"
    " CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.DIGITO_EMPRESA_BANCO ELSE CC.DIGITO_CEDENTE END"
    "   DIGITO_CEDENTE,"
    " N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA, TR.SEQ_CONTA_CORRESPONDENTE, TR.BANCO_CORRESPONDENTE,"
    " TALVO_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER) PARCELA"
    "  FROM TALVO_FIN.TITULO_RECEBER TR"
    "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE"
    "  LEFT JOIN TALVO_FIN.CEP CP"
    "    ON CP.CEP = CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN C.CEP ELSE C.CEP_COBRANCA END"
    "  LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE"
    "  LEFT JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA"
    "  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO"
    "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC"
    "    ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)"
    "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CCR ON CCR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE"
    "  LEFT JOIN TALVO_FIN.BANCO BR ON BR.CODIGO_BANCO = CCR.CODIGO_BANCO"
    "  LEFT JOIN TALVO_FIN.CARTEIRA CA ON CA.CODIGO_BANCO = TR.CODIGO_BANCO AND CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA"
    " WHERE TR.DATA_BAIXA IS NULL AND (TR.CODIGO_BANCO = :BANCO OR :BANCO = 0)) T\n";

// The free lookups in this file share this connection, while the queries built further down attach
// to the same Database1 object directly.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

QString Q(const std::string& s) { return QString::fromStdString(s); }
// A column the result does not have reads like a null one, so renaming an alias in the SQL gives
// empty text here and raises no error.
std::string Txt(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return !f || f->IsNull() ? std::string() : f->AsString();
}
// Null and a missing column both read as 0, so a flag compared with 1 counts as off when the
// database holds nothing.
double Num(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return !f || f->IsNull() ? 0 : f->AsFloat();
}
// For the choices where 0 or empty text from Num or Txt would hide that no value was stored.
bool Nulo(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return !f || f->IsNull();
}
// Day numbers count from 30 December 1899 and the cast drops the time of day: 45292.75 becomes
// 45292 days, which is 1 January 2024. Null gives an invalid QDate, which callers detect with
// isValid().
QDate Data(db::Query& q, const char* c) {
  if (Nulo(q, c)) return {};
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(q.FieldByName(c).AsDateTime()));
}
// The pattern groups thousands and keeps two decimals even for whole amounts; the R$ texts of the
// instructions are built with it.
std::string Dinheiro(double v) { return db::FormatFloat("###,###,##0.00", v); }

// One lookup of a slip observation's placeholder: the value for the title,
// empty when there is none.
std::string ValorDoTitulo(const char* sql, double titulo) {
  // The title key is bound as :t, so each statement passed in has to use that parameter name.
  const db::Value v = Sessao().QueryValue(sql, {{"t", titulo}});
  return v.IsNull() ? std::string() : v.AsString();
}

// The placeholders of a slip observation. A lookup that fails leaves its
// placeholder and keeps what was replaced before it.
std::string SubstituiNumeroNota(const std::string& texto, double titulo) {
  // The lookup is an argument of the replacement, so it runs even when the text holds no such
  // placeholder. MAX brings a title linked to several invoices down to one number, the highest.
  try {
    return SubstituiTexto(texto, "<numero nota>",
                          ValorDoTitulo("SELECT MAX(N.NOTA_SAIDA) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                                        " JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
                                        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :t",
                                        titulo));
  } catch (const std::exception&) {
    // The parameter was not modified, so the caller gets the text back exactly as it came in.
    return texto;
  }
}

// Works as SubstituiNumeroNota does, but follows the title's link to the order instead of the one
// to the invoice.
std::string SubstituiNumeroPedido(const std::string& texto, double titulo) {
  try {
    return SubstituiTexto(texto, "<numero pedido>",
                          ValorDoTitulo("SELECT MAX(P.NUMERO_PEDIDO) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                                        " JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
                                        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :t",
                                        titulo));
  } catch (const std::exception&) {
    return texto;
  }
}

// Takes its own copy because two replacements follow one another on it: if the agent lookup
// throws, the client code already put in stays and the text is still returned.
std::string SubstituiCodigoClienteAgente(std::string texto, double titulo) {
  try {
    texto = SubstituiTexto(
        texto, "<codigo cliente>",
        ValorDoTitulo("SELECT CODIGO_CLIENTE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t", titulo));
    // The agent code comes from the title itself, not from the order that the slip statement reads
    // its representative from.
    texto = SubstituiTexto(
        texto, "<codigo agente>",
        ValorDoTitulo("SELECT CODIGO_REPRESENTANTE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                      titulo));
  } catch (const std::exception&) {
  }
  return texto;
}

// A rebate of zero or less removes the placeholder, so no sentence about a rebate of 0,00 appears.
// The leading space belongs to the inserted sentence, so a template needs none before the
// placeholder.
std::string SubstituiValorAbatimento(const std::string& texto, double abatimento) {
  return SubstituiTexto(
      texto, "<valor abatimento>",
      abatimento > 0 ? " Conceder Abatimento de R$" + Dinheiro(abatimento) + " sobre o Valor do Título" : "");
}

// This placeholder is spelled with an underscore where the others have a blank. The number goes in
// without fixed decimals or currency sign, and the callers pass the fine as an amount
// (VALOR_MULTA), not as a percentage.
std::string SubstituiValorMulta(const std::string& texto, double multa) {
  return SubstituiTexto(texto, "<valor_multa>", db::FloatToStr(multa));
}

// Reads from the inside out: invoice, order, client and agent, rebate, fine. Each step receives
// the text the previous one left, so a failed lookup in one does not stop the later ones.
std::string Substitui(const std::string& texto, double titulo, double abatimento, double multa) {
  return SubstituiValorMulta(
      SubstituiValorAbatimento(
          SubstituiCodigoClienteAgente(SubstituiNumeroPedido(SubstituiNumeroNota(texto, titulo), titulo), titulo),
          abatimento),
      multa);
}

// The account's observation when it holds more than blanks and line breaks,
// else the bank's.
db::Value ObservacaoBanco(double banco, double conta) {
  // The bank is the driving table and the account is left joined, so an account key that matches
  // nothing still leaves the bank's row to read from.
  return Sessao().QueryValue(
      "SELECT CASE WHEN TALVO.RETIRA_ESPACOS_ENTER(CC.OBSERVACAO_BOLETO) IS NOT NULL"
      "            THEN CC.OBSERVACAO_BOLETO ELSE B.OBSERVACAO_BOLETO END"
      "  FROM TALVO_FIN.BANCO B LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :conta"
      " WHERE B.CODIGO_BANCO = :banco",
      {{"banco", banco}, {"conta", conta}});
}

// The rebate the title's instructions grant: the numeric complements of its
// rebate instructions, blanks dropped, "." or "," before the cents, summed in
// cents. A complement that is no number grants nothing.
double DescontoAbatimentoTitulo(double titulo) {
  // Two conditions select the rebates: the instruction modifies field 'A' and its complement is
  // declared numeric ('N'). Instructions of other kinds on the same title do not count.
  db::Statement st = Sessao().Prepare(
      "SELECT IT.COMPLEMENTO FROM TALVO_FIN.INSTRUCAO_TITULO IT"
      "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA"
      " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :t AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'");
  st.BindAll({{"t", titulo}});
  // Summing whole cents avoids the drift of adding binary fractions: 10.10 and 0.20 become 1010 +
  // 20 = 1030, answered as 10.3.
  int64_t centavos = 0;
  while (st.Step()) {
    if (st.Column(0).IsNull()) continue;
    std::string texto;
    // Blanks go before parsing because the complement is free text: "1 250" is read as 1250. The
    // space character is the one dropped; other characters stay and may make the parse fail.
    for (char ch : st.Column(0).AsString())
      if (ch != ' ') texto += ch;
    double v = 0;
    // The amount is rounded to two decimals first and again after multiplying by 100, because the
    // product can land just under a whole number and a plain cast would lose a cent.
    if (db::TryStrToFloat(texto, v)) centavos += static_cast<int64_t>(std::llround(ArredondaDecimais(2, v) * 100));
  }
  st.Reset();
  // A title without rebate instructions gives 0, which SubstituiValorAbatimento turns into no
  // sentence at all.
  return static_cast<double>(centavos) / 100.0;
}

}  // namespace

// The text ends at the alias T with no outer WHERE, which is what lets the click handler append
// its filter and order. The run itself reads the field sql_boleto_laser, so whatever text that
// field holds is what executes.
std::string TF_Nota_Faturada_Detalhe_Impressao::SqlBoletoLaser() { return kSqlBoletoLaser; }

// Goes over the titles twice: the first pass only checks, the second numbers and prints. Bank
// numbers are therefore not drawn for a selection that gets refused. The current title is handed
// to the other methods through the class fields and the position of Q_Impressao_Boleto_Laser, not
// through arguments.
void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick(ui::Component*) {
  // The statement would read 0 as every bank, so the laser route demands a chosen bank before it
  // gets there.
  if (CurrencyEdit1->Value() == 0) {
    ui::ShowMessage("Não é possível imprimir os boletos para o banco 000!!!");
    return;
  }
  // Besides testing the selection, this call fills scratch key 0, which the filter appended below
  // reads; it has to run before the query opens.
  if (!ListaSelecionadas()) {
    Application->MessageBox("Selecione alguma Nota para poder imprimir o boleto!!!", ".:: Advertência ::.",
                            ui::MB_ICONWARNING);
    return;
  }
  db::Query& q = Q_Impressao_Boleto_Laser;
  q.Close();
  // The text is set afresh on each click because Add appends: without this a second click would
  // put a second WHERE after the first ORDER BY.
  q.SQL().SetText(sql_boleto_laser);
  // The filter sits outside the subquery, so it can use just the columns the subquery exposes
  // under T.
  q.SQL().Add(" WHERE t.sequencial_nota_saida in ( SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0) ");
  q.SQL().Add(" ORDER BY t.nota_saida, t.numero_titulo ");
  q.ParamByName("BANCO").SetAsFloat(CurrencyEdit1->Value());
  // With the date box disabled the base date goes in as null. Titles with no index, or index 1, do
  // not depend on it, since their factor is fixed at 1.
  if (DezeziDateTimeEdit1->Enabled())
    q.ParamByName("DATA_BASE").SetAsDateTime(DezeziDateTimeEdit1->Date());
  else
    q.ParamByName("DATA_BASE").Clear();
  // Option 0 selects the title's value times its index instead of the open balance. A title of
  // 100.00 with an index value of 1.25 gives VALOR 125.00, and a 2 percent discount on it gives
  // 2.50. An index value that is null or 0 counts as 1.
  q.ParamByName("OPCAO_VALOR").SetAsInteger(0);
  q.Open();
  if (q.IsEmpty()) {
    ui::MessageDlg("Não há boletos a serem impressos para este banco!", ui::mtError, ui::mbOK);
    return;
  }
  // Every title has an account and every invoice may print its slips, before anything prints.
  std::set<double> notas;
  // Checking pass: it looks for missing accounts and collects the invoices, and changes nothing in
  // the database or on the slip.
  for (q.First(); !q.Eof(); q.Next()) {
    // The join has already tried the title's own account and then the bank's default, so null here
    // means neither led to an account number.
    if (Nulo(q, "CONTA_CORRENTE_DEFAULT")) {
      ui::MessageDlg("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!",
                     ui::mtError, ui::mbOK);
      return;
    }
    // A set, because an invoice with three instalments comes back as three rows but has to be
    // checked once.
    notas.insert(Num(q, "SEQUENCIAL_NOTA_SAIDA"));
  }
  for (double nota : notas)
    if (!PodeImprimirBoletosNota(nota)) {
      // Passing true puts the clerk's selection back, so the same invoices need not be marked
      // again after the refusal.
      ReabreLista(true);
      return;
    }

  std::vector<std::string> arquivos;  // the slips' PDF files, told at the end
  // The checking pass left the query at its end, so the printing pass has to go back to the first
  // row.
  for (q.First(); !q.Eof(); q.Next()) {
    // The title fields are set before anything else in the loop because GeraNossoNumeroTitulo,
    // PreencheBoleto and the direct-print method work on the current title through them.
    Seq_Titulo = Num(q, "SEQUENCIAL_TITULO_RECEBER");
    Codigo_Banco = Num(q, "CODIGO_BANCO");
    // Both correspondent fields stay db::Value so that null, meaning no correspondent, remains
    // distinct from a code of 0.
    Banco_Correspondente = q.FieldByName("BANCO_CORRESPONDENTE").Value();
    conta_correspondente = q.FieldByName("SEQ_CONTA_CORRESPONDENTE").Value();
    // A title that holds its bank number keeps it: a reprint is the slip the
    // bank already knows, never a second number for one title.
    const std::string guardado = Q(Txt(q, "NUMERO_TITULO_BANCO")).trimmed().toStdString();
    // A lone "." counts as no number, like blank text. A stored " 00012 " is kept as "00012"; an
    // empty or "." value draws a new number from the database.
    NumeroBoletoTitulo = guardado.empty() || guardado == "." ? GeraNossoNumeroTitulo() : guardado;
    const bool correspondente = !Banco_Correspondente.IsNull();
    // With a correspondent, the number range and the observation are looked up for its bank and
    // account; otherwise for the title's bank and the account found by the join.
    banco_NN = correspondente ? Banco_Correspondente.AsFloat() : Codigo_Banco;
    sequencial_conta = correspondente ? conta_correspondente.AsFloat() : Num(q, "SEQ_CONTA_CORRENTE_DEFAULT");
    // Runs for kept numbers as well as new ones, and its result is not looked at, so a return
    // value has no influence on whether the slip prints.
    AcabouFaixaNN(db::Value(banco_NN), db::Value(sequencial_conta));
    // The flag belongs to the account, so one run can send some titles to the direct-print service
    // and others to the slip printer.
    if (Num(q, "UTILIZA_COBREBEMX") == 1) {
      // For bank 104 the direct-print service gets the number without its first character:
      // "14000123" goes out as "4000123". Just the field in memory changes, and the other route
      // keeps the full number.
      if (Codigo_Banco == 104 && !NumeroBoletoTitulo.empty()) NumeroBoletoTitulo.erase(0, 1);
      ImprimeBoletoContaCorrente();
    } else {
      // Every slip starts from the design values: no earlier client's guarantor or contract stays.
      gbBoleto = slip::Titulo();
      PreencheBoleto();
      // Asked once the slip is filled and before it is handed on. An empty name means there is no
      // PDF to tell the clerk about.
      const QString arquivo = gbBoleto.ArquivoDaImpressao();
      ImprimeTitulo()(gbBoleto);
      if (!arquivo.isEmpty()) arquivos.push_back(arquivo.toStdString());
    }
  }
  // Called without true, so after a complete run the old selection is not restored.
  ReabreLista();
  AvisaArquivosDosBoletos(arquivos);
}

// Copies the current row into gbBoleto. The loop must have set the title, bank, correspondent,
// account and number fields first, and gbBoleto must be fresh: the document kind, guarantor,
// contract and several address parts are assigned under conditions, and would otherwise keep the
// previous slip's values.
void TF_Nota_Faturada_Detalhe_Impressao::PreencheBoleto() {
  db::Query& q = Q_Impressao_Boleto_Laser;
  slip::Titulo& b = gbBoleto;
  // Hides the class field of the same name; from here on banco means the title's own bank.
  const int banco = static_cast<int>(Codigo_Banco);
  const double empresaLocal = Num(q, "EMPRESA_LOCAL");
  // Under METODO_E companies 1 and 2 are replaced by 3 and 4 as the source of the payee's
  // registration data. Other companies, and other methods, keep their own code.
  const double empresaCedente =
      Metodo_Faturamento == "METODO_E" && (empresaLocal == 1 || empresaLocal == 2) ? empresaLocal + 2 : empresaLocal;
  db::Query cedente(&DataModule_Library->Database1);
  cedente.SQL().SetText(
      "SELECT RAZAO_SOCIAL CEDENTE, CNPJ CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF FROM TALVO_FIS.EMPRESA"
      " WHERE CODIGO_EMPRESA = :EMPRESA");
  cedente.ParamByName("EMPRESA").SetAsFloat(empresaCedente);
  // The company may not be found, so each later read of this query tests IsEmpty first.
  cedente.Open();

  // 1-2. Payment place and dates.
  if (!Nulo(q, "LOCAL_PAGAMENTO"))
    b.LocalPagamento = Q(Txt(q, "LOCAL_PAGAMENTO"));
  else if (banco == 341)
    b.LocalPagamento = QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
  else
    b.LocalPagamento = Q(Txt(q, "CIDADE"));
  b.DataVencimento = Data(q, "DATA_VENCIMENTO");
  // Three digits for the day of the year plus the last digit of the year: 1 February 2024 is day
  // 32, so the text is "0324". Without a due date the field keeps its initial value.
  if (b.DataVencimento.isValid())
    b.DataJuliana = QString("%1%2").arg(b.DataVencimento.dayOfYear(), 3, 10, QChar('0')).arg(b.DataVencimento.year() % 10);
  b.Parcela = Q(Txt(q, "PARCELA"));
  // The statement already turned null into 4 here, and into 1 for the registered flag below, so
  // the 0 that Num gives for null does not arise from an unset column.
  b.TipoIdentificadorBoleto = static_cast<int>(Num(q, "TIPO_IDENTIFICADOR_BOLETO"));
  b.CobrancaRegistrada = static_cast<int>(Num(q, "COBRANCA_REGISTRADA"));
  // 3-7. Payee and its account.
  const QString codigoBanco = (banco == 107 || banco == 741) ? QStringLiteral("237") : QString::number(banco);
  // Banks 107 and 741 go onto the slip as 237, while banco keeps the real code because the wallet
  // and instruction rules below still tell them apart.
  b.Cedente.ContaBancaria.Banco.Codigo = codigoBanco;
  // The account's payee name comes first, then the company's registered name, then empty text when
  // the company was not found.
  b.Cedente.Nome = Q(Txt(q, "NOME_CEDENTE").empty() ? (cedente.IsEmpty() ? "" : cedente.FieldByName("CEDENTE").AsString())
                                                     : Txt(q, "NOME_CEDENTE"));
  // With this flag on, the statement builds ENDERECO_CEDENTE from the account's address, so the
  // printed address is the account's and not the company's.
  if (Num(q, "IMPRIME_ENDERECO_CEDENTE") == 1) b.Cedente.EnderecoCedente = Q(Txt(q, "ENDERECO_CEDENTE"));
  // Padded to nine digits: 12345 becomes "000012345", and a missing code becomes nine zeros.
  b.Cedente.CodigoCedente = Q(db::FormatFloat("000000000", Num(q, "CODIGO_CEDENTE")));
  b.Cedente.DigitoCodigoCedente = Q(Txt(q, "DIGITO_CEDENTE"));
  b.Cedente.IdentificacaoEmpresa = Q(Txt(q, "IDENTIFICACAO_EMPRESA_COBRANCA"));
  // Read from the account, whereas the payee code above comes from the bank or from the account
  // depending on the bank's TIPO_NUMERACAO_BOLETO.
  b.Cedente.CodigoConvenio = Q(Txt(q, "CODIGO_EMPRESA_BANCO"));
  // A reference into gbBoleto, so the assignments below write to the slip itself.
  slip::ContaBancaria& conta = b.Cedente.ContaBancaria;
  conta.NumeroConta = Q(Txt(q, "CONTA_CORRENTE_DEFAULT"));
  conta.DigitoConta = Q(Txt(q, "DIGITO_CONTA_CORRENTE_DEFAULT"));
  conta.TipoConta = Q(Txt(q, "TIPO_CONTA"));
  conta.BancoCorrespondente = Banco_Correspondente.IsNull() ? QString() : Q(Banco_Correspondente.AsString());
  conta.UsoBanco = Q(Txt(q, "USO_BANCO_COBRANCA"));
  conta.ImprimirDigitoBoleto = static_cast<int>(Num(q, "IMPRIME_DIGITO_VERIFICADOR"));
  conta.CIP = Q(Txt(q, "CIP"));
  // Anything other than "S", null included, prints as not accepted.
  b.AceiteDocumento = Txt(q, "ACEITE_COBRANCA") == "S" ? slip::adSim : slip::adNao;
  // 8-10. Bank rules.
  if (banco == 453) {
    // The contract is cut out of the identification text by zero-based position: "00001234567890"
    // gives type "12", number "3456789" and digit "0". A shorter text leaves the missing parts
    // empty.
    const QString id = Q(Txt(q, "IDENTIFICACAO_EMPRESA_COBRANCA"));
    conta.TipoContrato = id.mid(4, 2);
    conta.NumeroContrato = id.mid(6, 7);
    conta.DigitoContrato = id.mid(13, 1);
  }
  // Correspondent 320 gets the payee's full registration, taken from the company query and so
  // subject to the METODO_E company swap above.
  if (conta.BancoCorrespondente == "320" && !cedente.IsEmpty()) {
    b.Cedente.RazaoSocial = Q(cedente.FieldByName("CEDENTE").AsString());
    b.Cedente.NumeroCPFCGC = Q(CompletaZeros15(cedente.FieldByName("CGC").AsString()));
    b.Cedente.Endereco.Rua = Q(cedente.FieldByName("ENDERECO").AsString());
    b.Cedente.Endereco.CEP = Q(cedente.FieldByName("CEP").AsString()).left(8);
    b.Cedente.Endereco.Bairro = Q(cedente.FieldByName("BAIRRO").AsString());
    b.Cedente.Endereco.Cidade = Q(cedente.FieldByName("CIDADE").AsString());
    b.Cedente.Endereco.Estado = Q(cedente.FieldByName("UF").AsString()).left(2);
  }
  const int registrada = static_cast<int>(Num(q, "COBRANCA_REGISTRADA"));
  // Comes after the block for correspondent 320, so when both apply the street set here is the one
  // that stays.
  if (codigoBanco == "399" && registrada == 0) {
    b.Cedente.Endereco.Rua = Q(Txt(q, "ENDERECO_CEDENTE"));
    b.Cedente.Endereco.Complemento = Q(Txt(q, "COMPLEMENTO_CEDENTE"));
  }
  // 11. Agencies.
  auto agencia = [](double conta, QString& codigo, QString& digito, QString* numero, QString* digitoConta) {
    // Here conta is an account key passed in, not the slip's account object of the same name
    // outside; the lambda captures nothing and answers through its reference and pointer
    // arguments.
    db::Query a(&DataModule_Library->Database1);
    a.SQL().SetText(
        "SELECT AG.CODIGO_AGENCIA, AG.DIGITO_AGENCIA, CC.NUMERO_CONTA, CC.DIGITO FROM TALVO_FIN.CONTA_CORRENTE CC"
        " JOIN TALVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
        " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :c");
    a.ParamByName("c").SetAsFloat(conta);
    a.Open();
    // The agency is inner joined, so an account without one gives no row; the outputs then keep
    // what they held.
    if (a.IsEmpty()) return;
    codigo = Q(a.Fields(0).AsString());
    digito = Q(a.Fields(1).AsString());
    if (numero) *numero = Q(a.Fields(2).AsString());
    if (digitoConta) *digitoConta = Q(a.Fields(3).AsString());
  };
  // The two null pointers skip the account number and digit, which were already filled from the
  // title's row.
  agencia(Num(q, "SEQ_CONTA_CORRENTE_DEFAULT"), conta.CodigoAgencia, conta.DigitoAgencia, nullptr, nullptr);
  if (!conta_correspondente.IsNull())
    agencia(conta_correspondente.AsFloat(), conta.CodigoAgenciaCorrespondente, conta.DigitoAgenciaCorrespondente,
            &conta.NumeroContaCorrespondente, &conta.DigitoContaCorrespondente);
  // 12-13. Document, number and wallet.
  b.DataDocumento = Data(q, "DATA_EMISSAO");
  b.NumeroDocumento = Q(Txt(q, "NUMERO_TITULO"));
  // The moment of printing, so a reprint shows a new processing date while keeping its bank
  // number.
  b.DataProcessamento = QDateTime::currentDateTime();
  b.NossoNumero = Q(NumeroBoletoTitulo);
  const bool impressao = !Nulo(q, "CARTEIRA_IMPRESSAO");
  const int tipoCarteira = static_cast<int>(Num(q, "TIPO_COBRANCA_CARTEIRA"));
  // A print wallet on file does not win outright: bank 741 is fixed at "19", and bank 399 with
  // collection type 0 goes by registration. For bank 399, registered with type 0 gives "CSB",
  // while type 1 prints the stored wallet.
  if (impressao) {
    if (banco == 741)
      b.Carteira = "19";
    else if (banco == 399 && registrada == 1 && tipoCarteira == 0)
      b.Carteira = "CSB";
    else if (banco == 399 && registrada == 0 && tipoCarteira == 0)
      b.Carteira = "CNR";
    else
      b.Carteira = Q(Txt(q, "CARTEIRA_IMPRESSAO"));
  } else if (banco == 453) {
    // From here down there is no print wallet, so fixed codes by bank come first and the
    // collection kind's own wallet code is the last resort.
    b.Carteira = "CS-46";
  } else if (banco == 422 && Metodo_Faturamento == "METODO_H") {
    b.Carteira = "02";
  } else if (banco == 399) {
    // Unlike the branch with a print wallet, the collection type plays no part here.
    b.Carteira = registrada == 1 ? "CSB" : "CNR";
  } else if (banco == 741) {
    b.Carteira = "19";
  } else {
    b.Carteira = Q(Txt(q, "CARTEIRA"));
  }
  // 14-15. Amounts.
  const double valor = Num(q, "VALOR");
  const double valorDesconto = Num(q, "VALOR_DESCONTO");
  b.ValorDocumento = valor;
  // The same amount goes to one of two places: these three methods show it as a rebate, the rest
  // as a discount with a deadline. Among the three, METODO_E alone gives the rebate a date.
  if (Metodo_Faturamento == "METODO_C" || Metodo_Faturamento == "METODO_H" || Metodo_Faturamento == "METODO_E") {
    b.ValorAbatimento = valorDesconto;
    if (Metodo_Faturamento == "METODO_E") b.DataAbatimento = Data(q, "DATA_DESCONTO");
  } else {
    b.DataDesconto = Data(q, "DATA_DESCONTO");
    b.ValorDesconto = valorDesconto;
  }
  // METODO_C reads MORA_DIARIA as a percentage of the value: 0.2 on 1000.00 is 2.00 a day. Under
  // the other methods the stored figure is already the amount.
  b.ValorMoraJuros = Calculo_Mora == "METODO_C" ? valor * Num(q, "MORA_DIARIA") / 100 : Num(q, "MORA_DIARIA");
  // 16. Instructions: the observation, then the method's lines.
  b.Instrucoes.clear();
  const bool b320 = conta.BancoCorrespondente == "320";
  bool temObservacao = false;
  // Worked out once and used twice: for the observation's placeholder, and further down for the
  // slip's rebate field.
  const double abatimento = DescontoAbatimentoTitulo(Seq_Titulo);
  // Correspondent 320 is the one that switches the bank whose text is read. The account passed is
  // the correspondent's whenever the title has one.
  const db::Value obs = ObservacaoBanco(b320 ? 320 : Codigo_Banco, sequencial_conta);
  if (!obs.IsNull()) {
    if (!b320) b.Instrucoes << "  ";
    b.Instrucoes << Q(Substitui(obs.AsString(), Seq_Titulo, abatimento, Num(q, "VALOR_MULTA")));
    // Later branches use this flag to leave out their standard lines when an observation was
    // already printed.
    temObservacao = true;
  }
  // Trimmed so that padded codes match. Other codes leave the document kind as it is, and some
  // method branches below still replace it with edFatura.
  const std::string especie = Q(Txt(q, "ESPECIE_BOLETO")).trimmed().toStdString();
  if (especie == "DM") b.EspecieDocumento = slip::edDuplicataMercantil;
  if (especie == "DMI") b.EspecieDocumento = slip::edDuplicataMercantialIndicacao;
  // This percentage is the collection kind's, while VALOR_MULTA in the observation is calculated
  // from the title's own.
  const QString multa = Q(db::FloatToStr(Num(q, "MULTA")));
  // The threshold is exclusive: 300.01 is protested after 5 days, exactly 300.00 after 20. These
  // lines are added whether or not there is an observation.
  if (Metodo_Faturamento == "METODO_B" && empresaLocal == 1) {
    b.Instrucoes << "  "
                 << (valor > 300 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                                 : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO")
                 << "  " << Q("C.N.P.J./CEDENTE - " + (cedente.IsEmpty() ? "" : cedente.FieldByName("CGC").AsString()))
                 << "  ";
    // Stands in for the two entries that a blank line and an observation would have added, so the
    // client and invoice line stays at the same position in the list.
    if (!temObservacao) b.Instrucoes << "  " << "  ";
    b.Instrucoes << Q("(" + Txt(q, "CODIGO_CLIENTE_REPRESENTANTE") + ") (NF: " + db::FloatToStr(Num(q, "NOTA_SAIDA")) +
                      ")");
  } else if (Metodo_Faturamento == "METODO_E" && !temObservacao && banco == 453) {
    // Tested before the general METODO_E case because bank 453 has its own protest term, 5 days
    // instead of 3.
    b.EspecieDocumento = slip::edFatura;
    b.Instrucoes << "Apos o vencimento cobrar " + multa + "%" << "Sujeito a protesto apos 05 dias do vencimento";
  } else if (Metodo_Faturamento == "METODO_E" && !temObservacao && b320) {
  } else if (Metodo_Faturamento == "METODO_E" && !temObservacao) {
    // Banks 453 and correspondent 320 were caught by the branches above; the latter has an empty
    // body on purpose of the order here, so those slips get no standard lines.
    b.EspecieDocumento = slip::edFatura;
    b.Instrucoes << "Apos o vencimento cobrar " + multa + "%" << "Sujeito a protesto apos 03 dias do vencimento"
                 << "***Ordem de pagamento nao quita o boleto***";
  } else if (Metodo_Faturamento == "METODO_H" && banco == 107) {
    // Does not look at temObservacao, so these lines follow an observation when there is one.
    b.EspecieDocumento = slip::edFatura;
    b.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") + Q(Dinheiro(Num(q, "MULTA") * valor)) +
                        QStringLiteral(" diários, referentes a mora.")
                 << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
  }
  // 18-21. Payer, rebate, guarantor, delivery receipt.
  b.Sacado.Nome = Q(Txt(q, "NOME_CLIENTE"));
  b.Sacado.NumeroCPFCGC = Q(CompletaZeros15(Txt(q, "CNPJ_CLIENTE")));
  // Only "F" marks a natural person; any other value, null included, is treated as a company.
  b.Sacado.TipoInscricao = Txt(q, "TIPO_INSCRICAO") == "F" ? slip::tiPessoaFisica : slip::tiPessoaJuridica;
  b.Sacado.Endereco.Rua = Q(Txt(q, "ENDERECO"));
  b.Sacado.Endereco.CEP = Q(Txt(q, "CEP")).left(8);
  b.Sacado.Endereco.Bairro = Q(Txt(q, "BAIRRO"));
  b.Sacado.Endereco.Cidade = Q(Txt(q, "CIDADE"));
  b.Sacado.Endereco.Estado = Q(Txt(q, "UF")).left(2);
  const db::Value descontaAbatimento = BuscaCampo("TALVO_VEN.PARAMETROS", "DESCONTO_ABATIMENTO_BOLETO",
                                                  "CODIGO_EMPRESA", db::Value(Num(q, "CODIGO_EMPRESA")));
  // A company without this parameter counts as not granting it. The switch governs this field
  // alone: the observation above has already received the rebate through its placeholder.
  b.DescontoAbatimento = !descontaAbatimento.IsNull() && descontaAbatimento.AsFloat() == 1 ? abatimento : 0;
  // A title with a correspondent shows the guarantor even when the flag is off. The name comes
  // from the correspondent's account in that case, but the registration number is the title's
  // company's.
  if (!Banco_Correspondente.IsNull() || Num(q, "IMPRIME_SACADOR_AVALISTA") == 1) {
    b.SacadoAvalista.Nome = Q(Txt(q, "SACADOR_AVALISTA"));
    b.SacadoAvalista.NumeroCPFCGC = Q(CompletaZeros15(Txt(q, "CNPJ")));
  }
  // Read from the finance parameters, not the sales ones used for the rebate; a missing setting
  // means no receipt is printed.
  const db::Value comprovante = BuscaCampo("TALVO_FIN.PARAMETROS", "IMPRIME_COMPROVANTE_ENTREGA", "CODIGO_EMPRESA",
                                           db::Value(Num(q, "CODIGO_EMPRESA")));
  b.ImprimeComprovanteEntrega = !comprovante.IsNull() && comprovante.AsFloat() == 1 ? slip::aSim : slip::aNao;
}

// The direct-print counterpart of PreencheBoleto: it gathers the same row into a plain structure,
// has boleto::ContaCorrente build the account object from it, and hands that to the replaceable
// printer. It leaves gbBoleto alone and adds no name to the list of PDF files.
void TF_Nota_Faturada_Detalhe_Impressao::ImprimeBoletoContaCorrente() {
  db::Query& q = Q_Impressao_Boleto_Laser;
  boleto::DadosContaCorrente t;
  t.pastaImagens =
      BuscaCampo("TALVO_FIN.PARAMETROS", "CAMINHO_IMAGENS_COBREBEMX", "CODIGO_EMPRESA", db::Value(Num(q, "CODIGO_EMPRESA")));
  t.contaCorrente = db::Value(Num(q, "SEQ_CONTA_CORRENTE_DEFAULT"));
  t.numeroConta = Txt(q, "CONTA_CORRENTE_DEFAULT");
  t.digitoConta = Txt(q, "DIGITO_CONTA_CORRENTE_DEFAULT");
  t.cedenteFormatado = Txt(q, "CODIGO_CEDENTE_FORMATADO");
  // The bank and wallet the outside component knew from its own set-up come from the title.
  t.codigoBanco = std::to_string(static_cast<int>(Codigo_Banco));
  // The print wallet is preferred over the collection kind's code, without the bank-specific codes
  // that PreencheBoleto applies.
  t.carteira = Nulo(q, "CARTEIRA_IMPRESSAO") ? Txt(q, "CARTEIRA") : Txt(q, "CARTEIRA_IMPRESSAO");
  t.emailFinanceiro = Txt(q, "EMAIL_FINANCEIRO");
  t.nomeEmpresa = Txt(q, "NOME_EMPRESA");
  t.numeroDocumento = Txt(q, "NUMERO_TITULO");
  t.nomeSacado = Txt(q, "NOME_CLIENTE");
  t.tipoInscricao = Txt(q, "TIPO_INSCRICAO");
  t.documentoSacado = Txt(q, "CNPJ_CLIENTE");
  t.endereco = Txt(q, "ENDERECO");
  t.bairro = Txt(q, "BAIRRO");
  t.cidade = Txt(q, "CIDADE");
  t.uf = Txt(q, "UF");
  t.cep = Txt(q, "CEP");
  // The date travels as text, day first; with no due date the field keeps its initial value.
  if (Data(q, "DATA_VENCIMENTO").isValid()) t.vencimento = Data(q, "DATA_VENCIMENTO").toString("dd/MM/yyyy").toStdString();
  t.valor = Num(q, "VALOR");
  // Passed on as stored, together with the calculation methods below, whereas PreencheBoleto
  // converts a percentage into an amount itself.
  t.moraDiaria = Num(q, "MORA_DIARIA");
  t.multa = Num(q, "MULTA");
  t.calculoMora = Calculo_Mora;
  t.calculoMulta = Calculo_Multa;
  // The rebate of the title's instructions, when the company's slips carry it.
  const double abatimento = DescontoAbatimentoTitulo(Seq_Titulo);
  const db::Value descontaAbatimento = BuscaCampo("TALVO_VEN.PARAMETROS", "DESCONTO_ABATIMENTO_BOLETO",
                                                  "CODIGO_EMPRESA", db::Value(Num(q, "CODIGO_EMPRESA")));
  t.desconto = !descontaAbatimento.IsNull() && descontaAbatimento.AsFloat() == 1 ? abatimento : 0;
  // Any correspondent switches the bank here, not just 320 as in PreencheBoleto.
  const db::Value obs = ObservacaoBanco(Banco_Correspondente.IsNull() ? Codigo_Banco : Banco_Correspondente.AsFloat(),
                                        sequencial_conta);
  // The observation is the whole instruction text on this route; the extra lines by billing method
  // are not added. A null observation leaves the field as it was.
  if (!obs.IsNull()) t.instrucoes = Substitui(obs.AsString(), Seq_Titulo, abatimento, Num(q, "VALOR_MULTA"));
  // For bank 104 the caller has already dropped the first character, so this must be read after
  // that step.
  t.nossoNumero = NumeroBoletoTitulo;
  slip::ContaCorrente c = boleto::ContaCorrente(t);
  ImprimeContaCorrente()(c);
}
