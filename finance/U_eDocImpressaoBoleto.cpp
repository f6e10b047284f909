/*
 * Generates payment slips for titles to receive, stores each as a PDF, opens or prints the batch
 * and queues the notifications that carry it. GerarBoleto runs the work: it opens one large title
 * query and, for each row, derives columns, reuses a stored file or obtains a bank number, fills
 * the shared slip object and saves the result. Methods pass the current title through members such
 * as Linha, NumeroBoletoTitulo, parametros_ and gbBoleto, so their order matters. The selected
 * keys are not arguments: the queries read them from TALVO.CLAUSULA_IN, which must be filled
 * beforehand. A separate part prepares the trade-bill report.
 */
#include "finance/U_eDocImpressaoBoleto.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "billing/BoletoContaCorrente.h"
#include "billing/U_MensagemNossoNumero.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Notify.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/DelphiDate.h"
#include "platform/report/FonteDataSet.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;
IEdocServicoBoleto* F_eDocServico = nullptr;
// Set once the missing sender or recipient has been logged, so a run over many slips logs it once
// instead of per title. Building a new form resets it.
bool LogEmailBoletoExibido = false;

// Shared by all instances: assigning another function changes how direct-print accounts are output
// everywhere. ImprimeBoletoCobreBemX calls it without testing it, so it must not be left empty.
std::function<void(slip::ContaCorrente&)> TF_eDocImpressaoBoleto::ImprimeContaCorrente =
    [](slip::ContaCorrente& c) { c.ImprimeBoletosSemPreview(); };

namespace {

// Holds the check on the bank number range in a static inside the function, which is created on
// first use and so does not depend on the initialization order of other globals. The reference
// returned lets DefineAcabouFaixaNN replace it.
AcabouFaixaNNFn& FaixaNN() {
  static AcabouFaixaNNFn fn = [](const db::Value& banco, const db::Value& conta) { return AcabouFaixaNN(banco, conta); };
  return fn;
}

// The statements in this code share this one session, which is why a rollback in GerarBoleto
// undoes the bank number and the stored slip together.
db::Connection& Sessao() { return BaseDadosBiblioteca().Session(); }

// --- values of a row -------------------------------------------------------------

db::Value Col(const TLinhaBoleto& l, const std::string& nome) {
  // A column absent from the row reads as null, just like a null value, so a misspelled name
  // raises no error and simply yields empty text or zero.
  auto it = l.find(nome);
  return it == l.end() ? db::Value() : it->second;
}
std::string Txt(const TLinhaBoleto& l, const std::string& nome) {
  const db::Value v = Col(l, nome);
  return v.IsNull() ? std::string() : v.AsString();
}
double Num(const TLinhaBoleto& l, const std::string& nome) {
  const db::Value v = Col(l, nome);
  // Null becomes 0 and text is parsed with 0 as the default, so a missing amount cannot be told
  // from a real zero here. Where that difference matters, callers test Nulo first.
  if (v.IsNull()) return 0;
  if (v.IsText()) return TextoParaValor(v.AsString(), 0);
  return v.AsFloat();
}
int64_t Int(const TLinhaBoleto& l, const std::string& nome) { return std::llround(Num(l, nome)); }
bool Nulo(const TLinhaBoleto& l, const std::string& nome) {
  const db::Value v = Col(l, nome);
  // Empty text counts as null, but text made of blanks does not; callers that must treat blanks as
  // missing use Limpa.
  return v.IsNull() || (v.IsText() && v.AsString().empty());
}

std::string Limpa(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  // Text made only of blanks has to leave here, since the substr below needs a real start. For "
  // ab " the start is 2 and the last kept position 3, which gives "ab".
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

QDate Data(const TLinhaBoleto& l, const std::string& nome) {
  // A missing date gives an invalid QDate instead of the zero day that Num would produce; callers
  // test isValid or get empty text from DataTexto. The time of day is dropped.
  if (Nulo(l, nome)) return {};
  const db::DateParts p = db::DecodeDateTime(Num(l, nome));
  return QDate(p.year, p.month, p.day);
}

std::string DataTexto(const TLinhaBoleto& l, const std::string& nome) {
  const QDate d = Data(l, nome);
  return d.isValid() ? d.toString("dd/MM/yyyy").toStdString() : std::string();
}

// The number with two decimals, "," before the cents and, when asked, "."
// between thousands (the ",0.00" and "####0.00" formats of the slips).
std::string Formata(double v, bool milhar) {
  // Rounding to whole cents first keeps the two parts consistent: 1234.5 becomes 123450 cents,
  // then "1234" and "50", and with thousands "1.234,50". The sign is added last and only when some
  // cents remain, so -0.001 prints as "0,00" and not "-0,00".
  const int64_t centavos = std::llround(std::fabs(v) * 100.0);
  std::string inteiro = std::to_string(centavos / 100);
  if (milhar)
    for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(static_cast<size_t>(i), ".");
  char cents[4];
  std::snprintf(cents, sizeof cents, "%02d", static_cast<int>(centavos % 100));
  return (v < 0 && centavos ? "-" : "") + inteiro + "," + cents;
}

// The code read as a number and written with at least that many digits.
std::string ComZeros(const std::string& codigo, int digitos) {
  const std::string d = SomenteNumeros(codigo);
  // Drops leading zeros but keeps the last digit, so "000" becomes "0": the search finds no other
  // digit and min falls back on the last position. With five digits asked, "0042" becomes "42" and
  // then "00042". A code longer than asked is never cut.
  std::string sem = d.empty() ? "0" : d.substr(std::min(d.find_first_not_of('0'), d.size() - 1));
  if (static_cast<int>(sem.size()) < digitos) sem.insert(0, static_cast<size_t>(digitos) - sem.size(), '0');
  return sem;
}

// Cuts by characters through QString, because cutting UTF-8 bytes could split an accented letter.
std::string Corta(const std::string& s, int n) { return Q(s).left(n).toStdString(); }

// Shows the message and aborts. It never returns, so code after a call can rely on the refused
// condition being false.
[[noreturn]] void Recusa(const std::string& texto) {
  ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  ui::Abort();
}

// "DUPLICATA DE VENDA MERCANTIL" text of a copy.
const char* kMensagemDuplicata =
    "'Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que pagarei à ' || "
    "EMP.RAZAO_SOCIAL || '., ou à sua ordem na praça e vencimento acima indicados.'";

// One text serves two variants. With avulso, the note and the bank are inner joins, so a title
// lacking either gives no row; without it, both are outer joins and the missing columns come back
// null. The AVULSO column says which variant produced the row, and GerarBoleto passes that on to
// Deriva.
std::string SqlBoleto(bool avulso) {
  const std::string relacao = avulso ? "JOIN" : "LEFT JOIN";
  // The bank decides which number the slip shows: 'P' the order, 'N' the note, anything else the
  // title's own. The outer NVL falls back on the title number when the chosen one is null, as for
  // a title without a note.
  const std::string numeroDoc =
      "NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(N.NUMERO_PEDIDO), 'N', TO_CHAR(N.NOTA_SAIDA), "
      "T.NUMERO_TITULO), T.NUMERO_TITULO)";
  // Both branches must yield the same names for operation, payee code and digit, since
  // PreencheBoleto reads them without knowing the variant. The avulso branch takes them from
  // PARAMETROS_COBRANCA, the other from the accounts. The payee code and digit come from the
  // title's account first and the bank's default account second.
  const std::string daycoval =
      avulso ? "NVL(PCT.CODIGO_OPERACAO, PCD.CODIGO_OPERACAO) OPERACAO_DAYCOVAL, "
               "NVL(PCT.CODIGO_CEDENTE, PCD.CODIGO_CEDENTE) CODIGO_CEDENTE_DAYCOVAL, "
               "NVL(PCT.DIGITO_CEDENTE, PCD.DIGITO_CEDENTE) DIGITO_CEDENTE_DAYCOVAL, "
             : "CCT.CODIGO_OPERACAO OPERACAO_DAYCOVAL, "
               "NVL(CCT.CODIGO_CEDENTE, CCD.CODIGO_CEDENTE) CODIGO_CEDENTE_DAYCOVAL, "
               "NVL(CCT.DIGITO_CEDENTE, CCD.DIGITO_CEDENTE) DIGITO_CEDENTE_DAYCOVAL, "
               "NVL(CCD.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO, ";
  // OPCAO_VALOR picks the amount: 0 the title's value, 1 the open balance, 2 the value updated to
  // DATA_BASE, which then also becomes the due date. The outer level exists so that it can work on
  // those results: VALOR_DESCONTO is a percentage of the chosen amount, so 200 at 5 gives 10.00,
  // while VALOR_MULTA is taken inside from the stored value. DISTINCT removes repeats that the
  // note join can cause. GerarBoleto switches the two CRITERIO blocks at the end, so their marker
  // comments must stay exactly paired.
  std::string s =
      "SELECT /*PRG# 9070*/ DISTINCT T.*, ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO, "
      "       TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, T.CODIGO_CEDENTE || T.DIGITO_CEDENTE) "
      "         CODIGO_CEDENTE_FORMATADO "
      "FROM (SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO_BANCO, T.DESCONTO, T.DATA_DESCONTO, "
      "       T.MORA_DIARIA, T.SEQ_CONTA_CORRESPONDENTE, T.BANCO_CORRESPONDENTE, T.SUPPLIER_CODIGO_AUTORIZACAO, "
      "       NVL(T.SITUACAO_APROVACAO, 'A') SITUACAO_APROVACAO, " +
      numeroDoc + " NUMERO_TITULO, " + numeroDoc +
      " NUMERO_DOCUMENTO, "
      "       CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' "
      "            THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO, "
      "       CASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL "
      "            ELSE T.DATA_VENCIMENTO END VENCIMENTO_TITULO, "
      "       NVL(CASE WHEN :OPCAO_VALOR = 0 THEN T.VALOR "
      "                WHEN :OPCAO_VALOR = 1 THEN TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, "
      "                     CASE WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN SYSDATE ELSE :DATA_BASE END) "
      "                ELSE TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
      "           END, 0) VALOR, "
      "       ROUND(T.VALOR * NVL(T.MULTA, 0) / 100, 2) VALOR_MULTA, "
      "       T.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL, T.CODIGO_REPRESENTANTE REPRESENTANTE_TITULO, "
      "       EMP.CODIGO_EMPRESA, EMP.CNPJ, EMP.RAZAO_SOCIAL NOME_EMPRESA, EMP.EMAIL_FINANCEIRO, "
      "       EMP.ENDERECO EMP_ENDERECO, EMP.NUMERO EMP_NUMERO, EMP.BAIRRO EMP_BAIRRO, EMP.CEP EMP_CEP, "
      "       EMP.CIDADE EMP_CIDADE, EMP.UF EMP_UF, "
      "       EMPC.ENDERECO EMPC_ENDERECO, EMPC.NUMERO EMPC_NUMERO, EMPC.BAIRRO EMPC_BAIRRO, EMPC.CEP EMPC_CEP, "
      "       EMPC.CIDADE EMPC_CIDADE, EMPC.UF EMPC_UF, "
      "       C.RAZAO_SOCIAL, C.RAZAO_SOCIAL NOME_CLIENTE, C.CGC CGC_CLIENTE, C.TIPO_PESSOA TIPO_INSCRICAO, "
      "       C.CODIGO_CLIENTE, C.ID_ENTIDADE, C.ENDERECO_COBRANCA, C.NUMERO_COBRANCA, C.BAIRRO_COBRANCA, "
      "       C.CEP_COBRANCA, C.ENDERECO CLI_ENDERECO, C.NUMERO CLI_NUMERO, C.BAIRRO CLI_BAIRRO, C.CEP CLI_CEP, "
      "       C.CIDADE CLI_CIDADE, C.UF CLI_UF, CIDC.DESCRICAO CIDADE_COBRANCA, CIDC.UF UF_COBRANCA, "
      "       CIDP.DESCRICAO CIDADE_PRINCIPAL, CIDP.UF UF_PRINCIPAL, "
      "       C.UTILIZA_MORA_DIARIA, C.PERCENTUAL_MORA_DIARIA MORA_CLIENTE, "
      "       N.CODIGO_REPRESENTANTE, N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA, "
      "       E.VALOR_MINIMO VALOR_MINIMO_BOLETO, E.TAXA_ADICIONAL, E.MULTA, E.ID_ESPECIE_COBRANCA, "
      "       E.IMPRESSAO_VENCIMENTO_FAT, E.PERCENTUAL_MORA_DIARIA, E.CODIGO_CARTEIRA CARTEIRA, "
      "       NVL(E.NAO_EMITE_BOLETO_FATURAMENTO, 0) NAO_EMITE_BOLETO_FATURAMENTO, "
      "       NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO, "
      "       NVL(E.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA, "
      "       CA.CARTEIRA_IMPRESSAO, CA.ESPECIE_BOLETO, CA.DIAS_PROTESTO, NVL(CA.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA, "
      "       T.CODIGO_BANCO, B.NUMERO_DOCUMENTO_BOLETO, "
      "       DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, B.LOCAL_PAGAMENTO, BR.LOCAL_PAGAMENTO) LOCAL_PAGAMENTO, "
      "       CC.NOME_CEDENTE, CC.IMPRIME_ENDERECO_CEDENTE, CC.USO_BANCO_COBRANCA, CC.IMPRIME_DIGITO_VERIFICADOR, "
      "       CC.NOSSO_NUMERO_REGRA_PADRAO, CC.ACEITE_COBRANCA, CC.CODIGO_EMPRESA_BANCO, "
      "       CC.IDENTIFICACAO_EMPRESA_COBRANCA, CC.UTILIZA_COBREBEMX, CC.LINHA_DIGITAVEL_RECIB_PAGADOR, "
      "       CC.NOME_BENEFICIARIO, CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.PREFIXO_BOLETO, "
      "       CC.QUANTIDADE_RESTA_MSG, CC.FLAG_MENSAGEM, "
      "       CC.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, "
      "       CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, CC.ID_TIPO_CONTA TIPO_CONTA, NVL(CC.CIP, '000') CIP, "
      "       CC.ENDERECO CC_ENDERECO, CC.NUMERO CC_NUMERO, CC.BAIRRO CC_BAIRRO, CC.CIDADE CC_CIDADE, "
      "       CC.UF CC_UF, CC.CEP CC_CEP, "
      "       DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.CODIGO_EMPRESA_BANCO, CC.CODIGO_CEDENTE) CODIGO_CEDENTE, "
      "       DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.DIGITO_EMPRESA_BANCO, CC.DIGITO_CEDENTE) DIGITO_CEDENTE, "
      "       DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, CC.IMPRIME_SACADOR_AVALISTA, CCR.IMPRIME_SACADOR_AVALISTA) "
      "         IMPRIME_SACADOR_AVALISTA, "
      "       DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, CC.SACADOR_AVALISTA, CCR.SACADOR_AVALISTA) SACADOR_AVALISTA, "
      "       NVL(DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, CC.CPF_CNPJ_AVALISTA, CCR.CPF_CNPJ_AVALISTA), EMP.CNPJ) "
      "         SACADOR_AVALISTA_CNPJ, "
      "       DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, NVL(CC.BOLETO_RESPONSABILIDADE, 'B'), "
      "              CCR.BOLETO_RESPONSABILIDADE) BOLETO_RESPONSABILIDADE, "
      "       CCT.CODIGO_CONVENIO_PAGAMENTO, " +
      daycoval +
      "       IC.COMPLEMENTO, " +
      (avulso ? std::string("TALVO_FIN.PARCELA(T.SEQUENCIAL_TITULO_RECEBER) PARCELA, 'S' AVULSO ")
              : std::string("DECODE(T.CODIGO_BANCO, 756, '001', TALVO_FIN.PARCELA(T.SEQUENCIAL_TITULO_RECEBER)) "
                            "PARCELA, 'N' AVULSO ")) +
      "  FROM TALVO_FIN.TITULO_RECEBER T "
      "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
      "   AND E.TIPO = 'CO' " +
      relacao +
      " (SELECT R.SEQUENCIAL_TITULO_RECEBER, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, "
      "             P.NUMERO_PEDIDO, P.CODIGO_REPRESENTANTE "
      "        FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
      "        JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
      "          OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND NS.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO) "
      "        LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVL(R.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_PEDIDO)) N "
      "    ON N.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER " +
      (avulso ? "JOIN" : "LEFT JOIN") +
      " TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
      "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC "
      "    ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) "
      "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CCT ON CCT.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
      "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CCD ON CCD.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
      "  LEFT JOIN TALVO_FIN.PARAMETROS_COBRANCA PCT ON PCT.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
      "  LEFT JOIN TALVO_FIN.PARAMETROS_COBRANCA PCD ON PCD.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
      "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CCR ON CCR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE "
      "  LEFT JOIN TALVO_FIN.AGENCIA AGR ON AGR.SEQUENCIAL_AGENCIA = CCR.SEQUENCIAL_AGENCIA "
      "  LEFT JOIN TALVO_FIN.BANCO BR ON BR.CODIGO_BANCO = NVL(AGR.CODIGO_BANCO, CCR.CODIGO_BANCO) "
      "  LEFT JOIN TALVO_FIN.CARTEIRA CA ON CA.CODIGO_BANCO = T.CODIGO_BANCO AND CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA "
      "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
      // A client may keep several instructions: the slip takes its first, never one row per instruction.
      "  LEFT JOIN TALVO_FIN.INSTRUCAO_CLIENTE IC ON IC.ID_INSTRUCAO_CLIENTE = (SELECT MIN(I1.ID_INSTRUCAO_CLIENTE) "
      "       FROM TALVO_FIN.INSTRUCAO_CLIENTE I1 WHERE I1.CODIGO_CLIENTE = T.CODIGO_CLIENTE) "
      "  LEFT JOIN TALVO_FIN.CEP CEPC ON CEPC.CEP = C.CEP_COBRANCA "
      "  LEFT JOIN TALVO_FIN.CIDADE CIDC ON CIDC.ID_CIDADE = CEPC.CODIGO_CIDADE "
      "  LEFT JOIN TALVO_FIN.CEP CEPP ON CEPP.CEP = C.CEP "
      "  LEFT JOIN TALVO_FIN.CIDADE CIDP ON CIDP.ID_CIDADE = CEPP.CODIGO_CIDADE "
      "  LEFT JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
      "  LEFT JOIN TALVO_FIS.EMPRESA EMPC ON EMPC.CODIGO_EMPRESA = CC.CODIGO_EMPRESA "
      " WHERE T.DATA_BAIXA IS NULL AND E.DATA_BAIXA IS NULL) T "
      "WHERE 1 = 1 "
      "/*CRITERIO-00(I)*/ AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 10) "
      "/*CRITERIO-00(F)*/ "
      "/*CRITERIO-01(I)*/ AND T.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 9) "
      "/*CRITERIO-01(F)*/";
  return s;
}

}  // namespace

// Installs another range check and returns the previous one, so that the caller can put it back.
// An empty function restores the default, which means GerarBoleto can call the hook without
// testing it.
AcabouFaixaNNFn DefineAcabouFaixaNN(AcabouFaixaNNFn fn) {
  AcabouFaixaNNFn antes = FaixaNN();
  FaixaNN() = fn ? std::move(fn)
                 : AcabouFaixaNNFn([](const db::Value& b, const db::Value& c) { return AcabouFaixaNN(b, c); });
  return antes;
}

std::string TF_eDocImpressaoBoleto::SqlBoletoLaser() { return SqlBoleto(false); }
std::string TF_eDocImpressaoBoleto::SqlBoletoAvulso() { return SqlBoleto(true); }

// --- creation ---------------------------------------------------------------------

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(ui::Component* owner)
    : TFilter(owner, "F_eDocImpressaoBoleto"),
      Q_Duplicata(&BaseDadosBiblioteca()),
      Q_Impressao_Boleto_Laser(&BaseDadosBiblioteca()) {
  LogEmailBoletoExibido = false;
  SetCaption("Impressão de Boletos");
  // The texts are kept apart from the query, because each run switches blocks and appends an ORDER
  // BY to the query's own copy and needs an unchanged text to start from.
  sql_boleto_laser = SqlBoletoLaser();
  sql_boleto_avulso = SqlBoletoAvulso();
  Q_Duplicata.SQL().SetText(SqlDuplicata());
  const db::Value metodo = Sessao().QueryValue("SELECT /*PRG# 9070*/ calculo_faturamento FROM talvo.config_talvo");
  // A null setting becomes empty text, which matches none of the METODO_ comparisons, so the
  // general branches apply.
  Metodo_Faturamento = metodo.IsNull() ? std::string() : metodo.AsString();
  const db::Value mora = LeConfiguracao("calculo_mora"), multa = LeConfiguracao("calculo_multa");
  Calculo_Mora = mora.IsNull() ? std::string() : mora.AsString();
  Calculo_Multa = multa.IsNull() ? std::string() : multa.AsString();
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() {
  if (F_eDocImpressaoBoleto == this) F_eDocImpressaoBoleto = nullptr;
}

// --- the run ------------------------------------------------------------------------

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel) {
  // Origin "A" selects titles by note; any other origin selects them by title key. Operation "N"
  // sends the notification again when a stored slip is reused and "I" does not. A slip generated
  // in the run goes to the notification step under either operation.
  std::string origem = "A", operacao = "N";
  if (Operacao == opVisualizar) {
    operacao = "I";
    if (F_eDocServico && F_eDocServico->Exibindo() && F_eDocServico->PaginaNFSeVisivel()) origem = "M";
  }
  const db::TDateTime hoje = std::floor(db::NowLocal());
  return GerarBoleto(origem, operacao, 0, hoje, "", false, Enviar, SomenteLinhaDigitavel);
}

// Selects a constant, so a null answer can only mean that no row exists. One stored slip is
// enough, however many the title has.
bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double seqTitulo) {
  return !Sessao()
              .QueryValue("SELECT /*PRG# 9070*/ 1 FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO",
                          {{"SEQ_BOLETO", seqTitulo}})
              .IsNull();
}

// Copies the current row into a map, so that Deriva can add columns the query does not have and
// the values no longer depend on the cursor.
TLinhaBoleto TF_eDocImpressaoBoleto::LeLinha() {
  TLinhaBoleto l;
  for (int i = 0; i < Q_Impressao_Boleto_Laser.FieldCount(); ++i) {
    db::Field& f = Q_Impressao_Boleto_Laser.Fields(i);
    l[f.FieldName()] = f.Value();
  }
  return l;
}

// Columns of the title query that are easier to read as code than as SQL.
void TF_eDocImpressaoBoleto::Deriva(TLinhaBoleto& l, bool avulso) {
  const double seq = Num(l, "SEQUENCIAL_TITULO_RECEBER");
  // Payer address: the collection address when it is given.
  const bool cobranca = avulso ? !Nulo(l, "ENDERECO_COBRANCA")
                               : !Limpa(Txt(l, "ENDERECO_COBRANCA") + Txt(l, "NUMERO_COBRANCA")).empty();
  // One decision selects street, number, district and postal code together, so the two addresses
  // are not mixed. In the avulso variant the collection street must be given; otherwise a street
  // or a number is enough. Town and state follow the same choice but have a fallback of their own.
  l["ENDERECO"] = cobranca ? Txt(l, "ENDERECO_COBRANCA") + ", " + Txt(l, "NUMERO_COBRANCA")
                           : Txt(l, "CLI_ENDERECO") + ", " + Txt(l, "CLI_NUMERO");
  l["BAIRRO"] = cobranca ? Col(l, "BAIRRO_COBRANCA") : Col(l, "CLI_BAIRRO");
  l["CEP"] = SomenteNumeros(cobranca ? Txt(l, "CEP_COBRANCA") : Txt(l, "CLI_CEP"));
  const std::string cidade = cobranca ? Txt(l, "CIDADE_COBRANCA") : Txt(l, "CIDADE_PRINCIPAL");
  const std::string uf = cobranca ? Txt(l, "UF_COBRANCA") : Txt(l, "UF_PRINCIPAL");
  // A postal code the registry does not know still has the client's own town.
  l["CIDADE"] = cidade.empty() ? Txt(l, "CLI_CIDADE") : cidade;
  l["UF"] = uf.empty() ? Txt(l, "CLI_UF") : uf;
  // Reads back the ENDERECO and BAIRRO just set, so it has to stay after them.
  l["ENDERECO_BAIRRO_CLIENTE"] = Txt(l, "ENDERECO") + " " + Txt(l, "BAIRRO");
  l["CEP_CIDADE_CLIENTE"] = "CEP: " + Txt(l, "CEP_COBRANCA") + " " + Txt(l, "CIDADE_COBRANCA");
  std::string cnpj = Txt(l, "CGC_CLIENTE");
  // Punctuation is removed only outside the avulso variant: "12.345.678/0001-90" becomes
  // "12345678000190". PreencheBoleto and ImprimeBoletoCobreBemX both read the result from
  // CNPJ_CLIENTE.
  if (!avulso) {
    std::string limpo;
    for (char ch : cnpj)
      if (ch != '.' && ch != '/' && ch != '-') limpo += ch;
    cnpj = limpo;
  }
  l["CNPJ_CLIENTE"] = cnpj;
  // Replaces the representative of the order with the one on the title. It must come before the
  // next line, which joins client and representative into one text.
  if (avulso) l["CODIGO_REPRESENTANTE"] = Col(l, "REPRESENTANTE_TITULO");
  l["CODIGO_CLIENTE_REPRESENTANTE"] = Txt(l, "CODIGO_CLIENTE") + "/" + Txt(l, "CODIGO_REPRESENTANTE");
  // The client's own rate applies only when UTILIZA_MORA_DIARIA is 1; otherwise the rate of the
  // charge type does. The percentage is stored as a fraction, so 2 becomes 0.02.
  l["MORA"] = (Int(l, "UTILIZA_MORA_DIARIA") == 1 ? Num(l, "MORA_CLIENTE") : Num(l, "PERCENTUAL_MORA_DIARIA")) / 100.0;

  // Payee address and complement: of the account's company when it has one.
  const bool empresaConta = !Nulo(l, "EMPC_CEP");
  // Company columns exist twice in the row, EMPC_ for the account's company and EMP_ for the
  // title's, so choosing the prefix once chooses every part of the complement.
  const std::string p = empresaConta ? "EMPC_" : "EMP_";
  l["COMPLEMENTO_CEDENTE"] = Txt(l, p + "CEP") + " " + Txt(l, p + "CIDADE") + " " + Txt(l, p + "UF");
  if (Int(l, "IMPRIME_ENDERECO_CEDENTE") == 1)
    l["ENDERECO_CEDENTE"] = Txt(l, "CC_ENDERECO") + "," + Txt(l, "CC_NUMERO") + " - " + Txt(l, "CC_BAIRRO") + " - " +
                            Txt(l, "CC_CIDADE") + " - " + Txt(l, "CC_UF") + " - CEP: " + Txt(l, "CC_CEP");
  else {
    // The address is chosen by the presence of EMPC_ENDERECO itself, independently of the postal
    // code test used for the complement.
    const std::string e = !Nulo(l, "EMPC_ENDERECO") ? "EMPC_" : "EMP_";
    l["ENDERECO_CEDENTE"] = Txt(l, e + "ENDERECO") + ", " + Txt(l, e + "NUMERO") + " " + Txt(l, e + "BAIRRO");
  }

  // Dates of the slip.
  const QDate venc = Data(l, "DATA_VENCIMENTO");
  const QDate vencTitulo = Data(l, "VENCIMENTO_TITULO");
  // Built from VENCIMENTO_TITULO, which keeps the title's due date even when value option 2
  // replaces DATA_VENCIMENTO with the base date.
  l["DATA_VENCIMENTO_HSBC"] = vencTitulo.isValid() ? vencTitulo.toString("ddMMyy").toStdString() : std::string();
  char juliano[8] = "";
  // Day of the year in three digits followed by the last digit of the year: day 75 of a year
  // ending in 4 gives "0754". Without a valid due date the text stays empty.
  if (venc.isValid()) std::snprintf(juliano, sizeof juliano, "%03d%d", venc.dayOfYear(), venc.year() % 10);
  l["VENCIMENTO_JULIANO"] = std::string(juliano);
  const int64_t dias = Int(l, "DIAS_PROTESTO");
  // Dates are day numbers, so adding 5 to 45000 gives 45005, counted in calendar days. With no
  // protest days or no due date the column is null, and the <data protesto> tag then prints as
  // empty text.
  l["DATA_PROTESTO"] = dias > 0 && venc.isValid() ? db::Value(Num(l, "DATA_VENCIMENTO") + static_cast<double>(dias))
                                                  : db::Value();

  // Rebate of the title's instructions, amounts with "." or "," as decimal point.
  std::string sql =
      "SELECT /*PRG# 9070*/ TALVO.RETIRA_ESPACOS(IT.COMPLEMENTO), IC.TIPO_MODIFICACAO "
      "  FROM TALVO_FIN.INSTRUCAO_TITULO IT "
      "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
      " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :titulo AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'";
  // Outside the avulso variant, instructions marked NAO_ENVIAR for the title's bank do not count
  // towards the rebate.
  if (!avulso)
    sql += " AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_BANCO IB WHERE IB.ID_INSTRUCAO_COBRANCA = "
           "IC.ID_INSTRUCAO_COBRANCA AND IB.CODIGO_BANCO = :banco AND IB.NAO_ENVIAR = 1)";
  db::Statement st = Sessao().Prepare(sql);
  st.BindAll({{"titulo", seq}, {"banco", Col(l, "CODIGO_BANCO")}});
  // Amounts are added as whole cents, so binary fractions cannot accumulate. Type "S" subtracts
  // and any other type adds: 10,50 followed by an "S" of 2,25 gives 1050 - 225 = 825, that is
  // 8.25. A complement that cannot be read as a number counts as 0.
  int64_t centavos = 0;
  while (st.Step()) {
    std::string v = st.Column(0).IsNull() ? std::string() : st.Column(0).AsString();
    const double valor = NumeroOuPadrao(v, 0);
    const int64_t c = std::llround(valor * 100.0);
    const std::string tipo = st.Column(1).IsNull() ? std::string() : st.Column(1).AsString();
    centavos += tipo == "S" ? -c : c;
  }
  st.Reset();
  l["DESCONTO_ABATIMENTO"] = static_cast<double>(centavos) / 100.0;
}

// Lets the database assign the bank number to the title in Linha and then reads it back from the
// title row, since the procedure has no output parameter. The number also stays in
// NumeroBoletoTitulo, where PreencheBoleto and the direct print pick it up.
std::string TF_eDocImpressaoBoleto::GeraNossoNumero() {
  db::Connection& s = Sessao();
  // Inside a transaction of the caller (billing) the number stands or falls
  // with it; the run commits only what it started itself.
  db::Params p{{"p_sequencial_titulo_receber", Col(Linha, "SEQUENCIAL_TITULO_RECEBER")}};
  s.Execute(
      "BEGIN TALVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:p_sequencial_titulo_receber); "
      "END;",
      p);
  const db::Value n = BuscaCampo("TALVO_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO", "SEQUENCIAL_TITULO_RECEBER",
                                 Col(Linha, "SEQUENCIAL_TITULO_RECEBER"));
  // A title still without a number gives empty text, not an error.
  NumeroBoletoTitulo = n.IsNull() ? std::string() : n.AsString();
  return NumeroBoletoTitulo;
}

// Saves the file together with what PreencheBoleto left in LinhasInstrucao and LocalPagamento70
// and the LinhaDigitavel read from the slip, so it must run after the slip of the same title is
// filled. It does not commit: GerarBoleto does, when it opened the transaction itself.
void TF_eDocImpressaoBoleto::GravaBoletoGerado(const std::string& arquivo, const std::string& Origem,
                                               const std::string& Justificativa, const std::string& mensagem) {
  std::ifstream in(arquivo, std::ios::binary);
  // The exception leaves through GerarBoleto, which rolls its own transaction back, so a title
  // does not keep a number for a slip that could not be stored.
  if (!in) throw std::runtime_error("Não foi possível ler o boleto gerado " + arquivo);
  db::Blob bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only the last part of the path is stored; the folder is temporary and carregarBoleto chooses a
  // new one.
  const std::string nome = std::filesystem::path(arquivo).filename().string();
  db::Connection& s = Sessao();
  std::vector<std::string> l = LinhasInstrucao;
  // Pads or trims to eight entries, since L1 to L8 are all bound in both statements even when
  // fewer lines were printed.
  l.resize(8);
  db::Params p{{"BOLETO", db::Value(std::move(bytes))}, {"NOME", nome}};
  for (int i = 0; i < 8; ++i) p.push_back({"L" + std::to_string(i + 1), l[static_cast<size_t>(i)]});
  // With an item set, the slip is written onto that item and the method ends there: no
  // TITULO_RECEBER_BOLETO row is added and the title's own digit line stays as it was.
  if (ID_SERASA_PEFIN_ITEM != 0) {
    p.push_back({"LINHA", LinhaDigitavel});
    p.push_back({"LOCAL", LocalPagamento70});
    p.push_back({"ITEM", ID_SERASA_PEFIN_ITEM});
    s.Execute(
        "UPDATE TALVO_FIN.SERASA_PEFIN_ITEM SET BOLETO_IMPRESSO = :BOLETO, NOME_ARQUIVO = :NOME, LINHA_DIGITAVEL = :LINHA, "
        "LINHA_INSTRUCAO_1 = :L1, LINHA_INSTRUCAO_2 = :L2, LINHA_INSTRUCAO_3 = :L3, LINHA_INSTRUCAO_4 = :L4, "
        "LINHA_INSTRUCAO_5 = :L5, LINHA_INSTRUCAO_6 = :L6, LINHA_INSTRUCAO_7 = :L7, LINHA_INSTRUCAO_8 = :L8, "
        "LOCAL_PAGAMENTO = :LOCAL WHERE ID_SERASA_PEFIN_ITEM = :ITEM",
        p);
    return;
  }
  p.push_back({"TITULO", Col(Linha, "SEQUENCIAL_TITULO_RECEBER")});
  p.push_back({"ORIGEM", Origem});
  p.push_back({"VALOR", Col(Linha, "VALOR")});
  p.push_back({"MENSAGEM", mensagem});
  p.push_back({"JUSTIFICATIVA", Justificativa});
  // Each generation adds a row instead of replacing one, so earlier slips stay on record.
  // carregarBoleto reads the newest.
  s.Execute(
      "INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
      "BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, "
      "LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8, "
      "MENSAGEM_COMPLETA, JUSTIFICATIVA) VALUES (TALVO_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME, :BOLETO, "
      "USER, SYSDATE, :ORIGEM, :VALOR, :L1, :L2, :L3, :L4, :L5, :L6, :L7, :L8, :MENSAGEM, :JUSTIFICATIVA)",
      p);
  // The title itself also carries the digit line, so after a new generation it matches the newest
  // stored slip.
  s.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
                {{"LINHA", LinhaDigitavel}, {"TITULO", Col(Linha, "SEQUENCIAL_TITULO_RECEBER")}});
}

// Q_Parametros, Q_ParametrosFinanceiro and Q_DadosCedente of the first title.
void TF_eDocImpressaoBoleto::AbreParametros(const TLinhaBoleto& primeira) {
  // Read once, for the first title of the run. PreencheBoleto and ImprimeBoletoCobreBemX then use
  // the same values for every title.
  parametros_.clear();
  {
    // Each value is a scalar subquery over DUAL, so exactly one row comes back even when the
    // company has no parameters; the missing values are just null. The count is there to tell a
    // missing TALVO_FIN.PARAMETROS row from one whose columns are null.
    db::Statement st = Sessao().Prepare(
        "SELECT (SELECT VALOR_MINIMO_BOLETO FROM TALVO_VEN.PARAMETROS WHERE codigo_empresa = :e), "
        "       (SELECT TAXA_ADICIONAL FROM TALVO_VEN.PARAMETROS WHERE codigo_empresa = :e), "
        "       (SELECT DESCONTO_ABATIMENTO_BOLETO FROM TALVO_VEN.PARAMETROS WHERE codigo_empresa = :e), "
        "       (SELECT COUNT(*) FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :e), "
        "       (SELECT IMPRIME_COMPROVANTE_ENTREGA FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :e), "
        "       (SELECT CAMINHO_IMAGENS_COBREBEMX FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :e) FROM DUAL");
    st.BindAll({{"e", Col(primeira, "CODIGO_EMPRESA")}});
    st.Step();
    // Names and SELECT columns are matched by position, so a change in the order of one needs the
    // same change in the other.
    const char* nomes[] = {"VALOR_MINIMO_BOLETO", "TAXA_ADICIONAL", "DESCONTO_ABATIMENTO_BOLETO", "TEM_PARAMETROS_FIN",
                           "IMPRIME_COMPROVANTE_ENTREGA", "CAMINHO_IMAGENS_COBREBEMX"};
    for (int i = 0; i < 6; ++i) parametros_[nomes[i]] = st.Column(i);
    st.Reset();
    // Q_DadosCedente: METODO_E reads company 1 as 3 and 2 as 4.
    db::Value local = Col(primeira, "EMPRESA_LOCAL");
    if (Metodo_Faturamento == "METODO_E" && !local.IsNull()) {
      if (local.AsInteger() == 1) local = db::Value(int64_t{3});
      if (local.AsInteger() == 2) local = db::Value(int64_t{4});
    }
    db::Statement ced = Sessao().Prepare(
        "SELECT RAZAO_SOCIAL, CNPJ, ENDERECO, CEP, BAIRRO, CIDADE, UF FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e");
    ced.BindAll({{"e", local}});
    const char* campos[] = {"CEDENTE", "CGC", "CED_ENDERECO", "CED_CEP", "CED_BAIRRO", "CED_CIDADE", "CED_UF"};
    const bool achou = ced.Step();
    // When the company is not found, all seven keys are still written as null, so readers get
    // empty text and not leftovers of an earlier run.
    for (int i = 0; i < 7; ++i) parametros_[campos[i]] = achou ? ced.Column(i) : db::Value();
    ced.Reset();
  }

}

// With regerar false a stored slip is reused and a new one is made only when none can be loaded;
// with true a new one is made regardless. SomenteLinhaDigitavel does no more here than lift the
// approval check. Refusals abort instead of returning false: a false result comes from a failed
// notification or from printing the list.
bool TF_eDocImpressaoBoleto::GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor,
                                         db::TDateTime DataBase, const std::string& Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel) {
  bool Result = true;
  std::vector<std::string> Boletos;
  bool envioFalhou = false;
  opcaoValor_ = OpcaoValor;
  db::Query& q = Q_Impressao_Boleto_Laser;
  q.Close();
  q.SQL().Clear();
  // The avulso text is used only while the service screen is showing one of its two invoice pages;
  // with no service screen the laser text applies.
  const bool avulso = F_eDocServico && F_eDocServico->Exibindo() &&
                      (F_eDocServico->PaginaNFeVisivel() || F_eDocServico->PaginaNFSeVisivel());
  q.SQL().SetText(avulso ? sql_boleto_avulso : sql_boleto_laser);
  // Both selection blocks are switched off first and then exactly one is switched on, so a run
  // never combines the note and title selections or goes without either.
  AlternaBlocosSql(q, {"CRITERIO-00", "CRITERIO-01"}, false);
  if (Origem == "A") {
    AlternaBlocosSql(q, {"CRITERIO-01"}, true);
    q.SQL().Add(" ORDER BY t.nota_saida, t.sequencial_titulo_receber ");
  } else {
    AlternaBlocosSql(q, {"CRITERIO-00"}, true);
    q.SQL().Add(" ORDER BY t.sequencial_titulo_receber ");
  }
  q.ParamByName("DATA_BASE").SetAsDate(DataBase);
  q.ParamByName("OPCAO_VALOR").SetAsInteger(OpcaoValor);
  q.Open();
  if (q.IsEmpty()) Recusa("Não há boletos a serem impressos!");

  TLinhaBoleto primeira = LeLinha();
  // A title with a supplier authorization code may lack a bank and an account, so both checks are
  // skipped for it.
  if (Limpa(Txt(primeira, "SUPPLIER_CODIGO_AUTORIZACAO")).empty()) {
    if (Nulo(primeira, "CODIGO_BANCO"))
      Recusa("O título referente a nota " + Txt(primeira, "NOTA_SAIDA") + " não esta relacionado a nenhum banco!");
    if (Nulo(primeira, "CONTA_CORRENTE_DEFAULT"))
      Recusa("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");
  }
  try {
    // A failed installation of the PDF libraries only shows a message. The run carries on, so an
    // actual failure appears later, when a file is made or merged.
    if (!DllCarregavel("PDFSplitMerge.DLL") || !DllCarregavel("pdfkit.dll")) InstalaBibliotecasPdf(0);
  } catch (const std::exception&) {
    ui::MessageDlg("É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ",
                   ui::mtError, ui::mbOK);
  }

  // Has to come before the loop, because both ways of producing a slip read parametros_.
  AbreParametros(primeira);

  bool lista = false, envia = false;
  for (q.First(); !q.Eof(); q.Next()) {
    Linha = LeLinha();
    // Linha is completed before anything else uses it. The address, rebate and protest date that
    // the slip needs exist only after this call.
    Deriva(Linha, Txt(Linha, "AVULSO") == "S");
    const double seq = Num(Linha, "SEQUENCIAL_TITULO_RECEBER");
    // Stops the whole run, not just this title. Titles already finished keep their slips when each
    // had a transaction of its own. The query turns a null status into 'A', so only an explicit
    // other status is refused.
    if (Txt(Linha, "SITUACAO_APROVACAO") != "A" && !SomenteLinhaDigitavel)
      Recusa("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!");

    // Decides separately whether the slip joins the printed list and whether it is notified.
    // Charge types that do not emit on invoicing get neither in a sending run, though the slip is
    // still generated and stored. With EnviaBoletoApenasSeNaoExistir_ at 1, only titles without a
    // stored slip are listed, which has to be asked before this run stores one.
    if (Origem == "A" && Enviar && Int(Linha, "NAO_EMITE_BOLETO_FATURAMENTO") == 1) {
      envia = false;
      lista = false;
    } else if (EnviaBoletoApenasSeNaoExistir_ == 1) {
      lista = !ExisteBoletoGerado(seq);
      envia = Enviar;
    } else {
      lista = true;
      envia = Enviar;
    }
    // For a title with a supplier authorization code the stored slip always wins over a request to
    // regenerate.
    if (!Limpa(Txt(Linha, "SUPPLIER_CODIGO_AUTORIZACAO")).empty()) regerar = false;

    std::string arquivo;
    if (!regerar) {
      // Empty text means that nothing is stored or that it could not be read; both lead to the
      // generation below.
      const std::string guardado = carregarBoleto(seq);
      if (!guardado.empty()) {
        if (Operacao == "N") {
          if (GerarNotificacaoEnvioBoleto(seq, envia)) {
            Result = true;
          } else {
            // Remembered for the whole run, because Result is overwritten by the next title. The
            // flag keeps the list from printing at the end.
            envioFalhou = true;
            regerar = false;
            Result = false;
          }
        } else {
          Result = true;
        }
        // Filling arquivo is what makes the generation block below be skipped.
        arquivo = guardado;
      }
    }

    if (arquivo.empty()) {
      db::Connection& s = Sessao();
      // Without a transaction of the caller, each title gets its own: if the third title fails,
      // the first two stay stored. Inside the caller's transaction nothing is committed or rolled
      // back here.
      const bool proprio = !s.InTransaction();
      if (proprio) s.StartTransaction();
      try {
        // Comes first because the slip prints this number, and the barcode is built from a slip
        // that already holds it.
        GeraNossoNumero();
        // When a correspondent bank issues the slip, the number range checked is that of its bank
        // and account, not the title's own.
        const bool correspondente = !Nulo(Linha, "BANCO_CORRESPONDENTE");
        FaixaNN()(correspondente ? Col(Linha, "BANCO_CORRESPONDENTE") : Col(Linha, "CODIGO_BANCO"),
                  correspondente ? Col(Linha, "SEQ_CONTA_CORRESPONDENTE") : Col(Linha, "SEQ_CONTA_CORRENTE_DEFAULT"));
        if (Int(Linha, "UTILIZA_COBREBEMX") == 1) {
          // The account prints its slips directly: nothing is stored or
          // listed, and the run goes on with the next title.
          if (Int(Linha, "CODIGO_BANCO") == 104 && !NumeroBoletoTitulo.empty())
            NumeroBoletoTitulo = NumeroBoletoTitulo.substr(1);
          // Printing comes before the commit, so a failed print leaves by exception and the new
          // number is rolled back.
          ImprimeBoletoCobreBemX();
          if (proprio) s.Commit();
          continue;
        }
        std::string mensagem;
        try {
          PreencheBoleto(Linha, OpcaoValor);
          // Read only after PreencheBoleto, since the digit line is worked out from the slip's
          // current fields. GravaBoletoGerado stores it later.
          LinhaDigitavel = gbBoleto.CodigoBarra().LinhaDigitavel.toStdString();
          QStringList impressas;
          // Besides the file, the call returns the lines it really printed. Joined with line
          // breaks, they are stored as the complete message, next to the eight separate
          // instruction lines.
          arquivo = gbBoleto.GerarPdf('X', Q(Origem), &impressas).toStdString();
          mensagem = impressas.join("\n").toStdString();
        } catch (const slip::SlipError& e) {
          // The error is raised again with the title and bank added, because a run covers many
          // titles and the plain text would not say which one failed. The handler below then rolls
          // back and shows it.
          throw slip::SlipError(Q("Não foi possível gerar o boleto do título " + Txt(Linha, "NUMERO_TITULO") +
                                  " (banco " + Txt(Linha, "CODIGO_BANCO") + "): ") +
                                e.Message());
        }
        GravaBoletoGerado(arquivo, Origem, Justificativa, mensagem);
        if (proprio) s.Commit();
      } catch (const slip::SlipError& e) {
        // The rollback comes before the message, so no row stays locked while the dialog waits for
        // the user. Only a transaction opened for this title is undone.
        if (proprio && s.InTransaction()) s.Rollback();
        // Discards the half-filled slip, so that its fields cannot show up in a later one.
        gbBoleto.Limpar();
        Recusa(e.Message().toStdString());
      } catch (...) {
        if (proprio && s.InTransaction()) s.Rollback();
        gbBoleto.Limpar();
        // Passed on unchanged, so an abort or a database error reaches the caller as what it is.
        throw;
      }
      Result = true;
      // The slip is already stored at this point, so a failed notification does not undo it.
      // Outside origin "A" the outcome is ignored and the title counts as done; under "A" a
      // failure is recorded and keeps the list from printing.
      if (Origem != "A") {
        GerarNotificacaoEnvioBoleto(seq, arquivo, envia);
        Result = true;
      } else if (!GerarNotificacaoEnvioBoleto(seq, envia)) {
        envioFalhou = true;
        Result = false;
      }
    }
    if (lista) Boletos.push_back(arquivo);
  }
  // The list prints whenever it holds files and no send of the run failed,
  // whichever title came last.
  if (!Boletos.empty() && !envioFalhou && Faturamento == 0) Result = ImprimeBoletosGerados(Boletos);
  return Result;
}

// --- slip content -----------------------------------------------------------------------

TObservacaoBoleto TF_eDocImpressaoBoleto::AplicaVariaveis(const std::string& observacao, const TLinhaBoleto& l,
                                                          int gerarPadrao, int OpcaoValor) {
  TObservacaoBoleto r;
  std::string t = observacao;
  const db::Value seq = Col(l, "SEQUENCIAL_TITULO_RECEBER");
  // Looks a value up only when its tag occurs in the text, so a text without <numero nota> costs
  // no query. The result says whether the tag was present, even when its value could not be
  // obtained and the tag was left in place.
  auto troca = [&](const std::string& tag, const std::function<std::string()>& valor) {
    if (t.find(tag) == std::string::npos) return false;
    try {
      t = SubstituiTexto(t, tag, valor());
    } catch (const std::exception&) {
      // The text stays as this step found it.
    }
    return true;
  };
  // MAX reduces a title linked to several notes to a single number.
  troca("<numero nota>", [&] {
    const db::Value v = Sessao().QueryValue(
        "SELECT /*PRG# 9070*/ MAX(NS.NOTA_SAIDA) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
        "WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
        {{"SEQUENCIAL_TITULO_RECEBER", seq}});
    return v.IsNull() ? std::string() : v.AsString();
  });
  // The order is reached either directly from the link or through the note, whichever the link
  // holds.
  troca("<numero pedido>", [&] {
    const db::Value v = Sessao().QueryValue(
        "SELECT /*PRG# 9070*/ MAX(P.NUMERO_PEDIDO) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
        "JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVL(R.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_PEDIDO) "
        "WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
        {{"SEQUENCIAL_TITULO_RECEBER", seq}});
    return v.IsNull() ? std::string() : v.AsString();
  });
  troca("<codigo cliente>", [&] { return Txt(l, "CODIGO_CLIENTE"); });
  troca("<codigo agente>", [&] { return Txt(l, "CODIGO_REPRESENTANTE"); });
  // The flag tells the callers that the text already mentions the rebate, so they do not deduct it
  // a second time. With gerarPadrao at 1 the tag becomes a sentence: 12.5 gives " Conceder
  // Abatimento de R$12,50 sobre o Valor do Título", and nothing at all for a zero rebate or for
  // another value option. Otherwise just "12,50" is inserted.
  r.valorAbatimento = troca("<valor abatimento>", [&] {
    const double v = Num(l, "DESCONTO_ABATIMENTO");
    if (gerarPadrao != 1) return Formata(v, true);
    if (v > 0 && OpcaoValor == 0) return " Conceder Abatimento de R$" + Formata(v, true) + " sobre o Valor do Título";
    return std::string();
  });
  troca("<valor_multa>", [&] { return Formata(Num(l, "VALOR_MULTA"), false); });
  // Works like the rebate: 5 days give "Sujeito a Protesto após 5 dias do Vencimento" when
  // gerarPadrao is 1 and plain "5" otherwise. With 0 days the sentence disappears, while the plain
  // form prints "0".
  r.diasProtesto = troca("<dias protesto>", [&] {
    const int64_t d = Int(l, "DIAS_PROTESTO");
    if (gerarPadrao != 1) return std::to_string(d);
    return d > 0 ? "Sujeito a Protesto após " + std::to_string(d) + " dias do Vencimento" : std::string();
  });
  troca("<valor multa>", [&] { return Formata(Num(l, "VALOR_MULTA"), false); });
  // MULTA is the rate and VALOR_MULTA the amount. This tag and <percentual multa> both print the
  // rate, without a percent sign, so the text has to supply one.
  troca("<multa>", [&] { return Formata(Num(l, "MULTA"), false); });
  troca("<percentual multa>", [&] { return Formata(Num(l, "MULTA"), false); });
  troca("<valor mora diaria>", [&] { return Formata(Num(l, "MORA_DIARIA"), false); });
  troca("<percentual mora diaria>", [&] { return Formata(Num(l, "PERCENTUAL_MORA_DIARIA"), false); });
  troca("<valor desconto>", [&] { return Formata(Num(l, "VALOR_DESCONTO"), false); });
  troca("<percentual desconto>", [&] { return Formata(Num(l, "DESCONTO"), false); });
  troca("<data desconto>", [&] { return DataTexto(l, "DATA_DESCONTO"); });
  troca("<data protesto>", [&] { return DataTexto(l, "DATA_PROTESTO"); });
  r.texto = t;
  return r;
}

// Produces the eight lines kept in the database. The observation, when there is one, replaces the
// instructions entirely; the two are never mixed.
std::vector<std::string> TF_eDocImpressaoBoleto::OitoLinhas(const std::string& observacao,
                                                            const std::vector<std::string>& instrucoes) {
  std::vector<std::string> linhas;
  if (!Limpa(observacao).empty()) {
    QString texto = Q(observacao);
    texto.remove('\r');
    texto.remove('\n');
    // A "." ends a sentence unless it sits between two digits ("1.234,56");
    // what follows the last "." is the last sentence.
    QString atual;
    // Closes the sentence collected so far, trimmed and cut to 70 characters, and skips it when
    // blank. "Multa de 1.234,56. Protestar." gives two lines, "Multa de 1.234,56." and
    // "Protestar.": the first point stands between digits and the other two do not.
    auto fecha = [&] {
      const QString s = atual.trimmed();
      if (!s.isEmpty()) linhas.push_back(s.left(70).toStdString());
      atual.clear();
    };
    for (int i = 0; i < texto.size(); ++i) {
      atual += texto[i];
      if (texto[i] != '.') continue;
      const bool entreDigitos = i > 0 && i + 1 < texto.size() && texto[i - 1].isDigit() && texto[i + 1].isDigit();
      if (!entreDigitos) fecha();
    }
    // Keeps a last sentence that does not end in a point; after a final point there is nothing
    // left and no line is added.
    fecha();
  } else {
    for (const std::string& i : instrucoes) linhas.push_back(Corta(i, 70));
  }
  // Fills up with empty lines or drops everything after the eighth, so exactly eight are returned.
  linhas.resize(8);
  return linhas;
}

// Copies a derived row and the run's parameters into gbBoleto, needing NumeroBoletoTitulo and
// parametros_ to be set. The numbered steps are order-dependent, because later ones override
// earlier ones: the agreement code set by bank in step 6-7 is replaced in step 10-12 for banks 246
// and 643, and step 19 may replace the document kind of step 18.
void TF_eDocImpressaoBoleto::PreencheBoleto(const TLinhaBoleto& l, int OpcaoValor) {
  slip::Titulo& b = gbBoleto;
  const int64_t banco = Int(l, "CODIGO_BANCO");
  const std::string correspondente = Txt(l, "BANCO_CORRESPONDENTE");
  auto P = [&](const std::string& n) { return Txt(parametros_, n); };

  // 1-2
  if (!Nulo(l, "LOCAL_PAGAMENTO"))
    b.LocalPagamento = Q(Txt(l, "LOCAL_PAGAMENTO"));
  else
    b.LocalPagamento = banco == 341 ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ") : Q(Txt(l, "CIDADE"));
  b.Cedente.LinhaDigitavelRecibPagador = static_cast<int>(Int(l, "LINHA_DIGITAVEL_RECIB_PAGADOR"));
  b.DataVencimento = Data(l, "DATA_VENCIMENTO");
  b.DataJuliana = Q(Txt(l, "VENCIMENTO_JULIANO"));
  b.Parcela = Q(Txt(l, "PARCELA"));
  b.TipoIdentificadorBoleto = static_cast<int>(Int(l, "TIPO_IDENTIFICADOR_BOLETO"));
  b.CobrancaRegistrada = static_cast<int>(Int(l, "COBRANCA_REGISTRADA"));
  // 3-5
  b.Cedente.ContaBancaria.Banco.Codigo = (banco == 107 || banco == 741) ? QStringLiteral("237") : Q(std::to_string(banco));
  // The name on the account comes first, and the company read by AbreParametros is used only when
  // the account has none. For bank 604 the next line replaces either.
  b.Cedente.Nome = Q(!Nulo(l, "NOME_CEDENTE") ? Txt(l, "NOME_CEDENTE") : P("CEDENTE"));
  if (banco == 604) b.Cedente.Nome = Q(Txt(l, "NOME_BENEFICIARIO"));
  if (Int(l, "IMPRIME_ENDERECO_CEDENTE") == 1) b.Cedente.EnderecoCedente = Q(Txt(l, "ENDERECO_CEDENTE"));
  b.Cedente.IdentificacaoEmpresa = Q(Txt(l, "IDENTIFICACAO_EMPRESA_COBRANCA"));
  b.Cedente.CodigoEmpresaBanco = Q(Txt(l, "CODIGO_EMPRESA_BANCO"));
  // 6-7 payee code by bank
  const std::string codigo = Txt(l, "CODIGO_CEDENTE");
  // Bank 707 takes payee code, digit and agreement from its own set of columns, which SqlBoleto
  // fills from a different source in each variant.
  if (banco == 707) {
    b.Cedente.CodigoCedente = Q(ComZeros(Txt(l, "CODIGO_CEDENTE_DAYCOVAL"), 9));
    b.Cedente.DigitoCodigoCedente = Q(Txt(l, "DIGITO_CEDENTE_DAYCOVAL"));
    b.Cedente.CodigoConvenio = Q(Txt(l, "OPERACAO_DAYCOVAL"));
  } else {
    // Codes are padded to nine digits, except short ones on bank 33, which get seven: "12345"
    // becomes "0012345" there and "000012345" elsewhere. Longer codes stay whole.
    b.Cedente.CodigoCedente = Q(ComZeros(codigo, banco == 33 && Q(codigo).size() <= 7 ? 7 : 9));
    b.Cedente.DigitoCodigoCedente = Q(Txt(l, "DIGITO_CEDENTE"));
    b.Cedente.CodigoConvenio = Q(banco == 224 ? Txt(l, "OPERACAO_DAYCOVAL") : Txt(l, "CODIGO_EMPRESA_BANCO"));
  }
  // Measured on the code as stored, because the padded one has at least nine digits and would
  // never match.
  b.Cedente.Cedente7posicoes = banco == 104 && Q(codigo).size() == 7;
  // 8-9 account
  auto& conta = b.Cedente.ContaBancaria;
  conta.NumeroConta = Q(Txt(l, "CONTA_CORRENTE_DEFAULT"));
  conta.DigitoConta = Q(Txt(l, "DIGITO_CONTA_CORRENTE_DEFAULT"));
  conta.TipoConta = Q(Txt(l, "TIPO_CONTA"));
  conta.BancoCorrespondente = Q(correspondente);
  conta.UsoBanco = Q(Txt(l, "USO_BANCO_COBRANCA"));
  conta.ImprimirDigitoBoleto = static_cast<int>(Int(l, "IMPRIME_DIGITO_VERIFICADOR"));
  conta.CIP = Q(Txt(l, "CIP"));
  conta.NossoNumeroRegraPadrao = static_cast<int>(Int(l, "NOSSO_NUMERO_REGRA_PADRAO"));
  conta.BoletoResponsabilidade = Q(Nulo(l, "BOLETO_RESPONSABILIDADE") ? "B" : Txt(l, "BOLETO_RESPONSABILIDADE"));
  b.AceiteDocumento = Txt(l, "ACEITE_COBRANCA") == "S" ? slip::adSim : slip::adNao;
  // 10-12
  if (banco == 246 || banco == 643) b.Cedente.CodigoConvenio = Q(Txt(l, "CODIGO_CONVENIO_PAGAMENTO"));
  if (banco == 453) {
    // The contract is packed into the identification by position: in "0000AA1234567B" the type is
    // "AA", the number "1234567" and the digit "B". With a shorter text the parts past its end
    // come out short or empty.
    const QString id = Q(Txt(l, "IDENTIFICACAO_EMPRESA_COBRANCA"));
    conta.TipoContrato = id.mid(4, 2);
    conta.NumeroContrato = id.mid(6, 7);
    conta.DigitoContrato = id.mid(13, 1);
  }
  if (correspondente == "320") {
    // With correspondent "320" the payee details come from the company row in parametros_, which
    // for METODO_E may be another company than the title's.
    b.Cedente.RazaoSocial = Q(P("CEDENTE"));
    b.Cedente.NumeroCPFCGC = Q(CompletaZeros15(SomenteNumeros(P("CGC"))));
    b.Cedente.Endereco.Rua = Q(P("CED_ENDERECO"));
    b.Cedente.Endereco.CEP = Q(P("CED_CEP")).left(8);
    b.Cedente.Endereco.Bairro = Q(P("CED_BAIRRO"));
    b.Cedente.Endereco.Cidade = Q(P("CED_CIDADE"));
    b.Cedente.Endereco.Estado = Q(P("CED_UF")).left(2);
  }
  if (banco == 399 && Int(l, "COBRANCA_REGISTRADA") == 0) {
    // An unregistered charge on bank 399 shows the payee address built by Deriva, replacing the
    // street set just above if that ran.
    b.Cedente.Endereco.Rua = Q(Txt(l, "ENDERECO_CEDENTE"));
    b.Cedente.Endereco.Complemento = Q(Txt(l, "COMPLEMENTO_CEDENTE"));
  }
  // 13 agency (Q_AgenciaBoleto)
  {
    // Aggregates over DUAL always give one row, so a title without a correspondent account simply
    // gets empty fields for it. For the agency post the greater text wins, with a blank in place
    // of null, so a filled value beats a missing one.
    db::Statement st = Sessao().Prepare(
        "SELECT /*PRG# 9070*/ MAX(D.CODIGO_AGENCIA), MAX(D.DIGITO_AGENCIA), MAX(R.CODIGO_AGENCIA), MAX(R.DIGITO_AGENCIA), "
        "       MAX(CR.NUMERO_CONTA), MAX(CR.DIGITO), "
        "       CASE WHEN NVL(MAX(CD.POSTO_AGENCIA), ' ') > NVL(MAX(CR.POSTO_AGENCIA), ' ') "
        "            THEN MAX(CD.POSTO_AGENCIA) ELSE MAX(CR.POSTO_AGENCIA) END "
        "  FROM DUAL "
        "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CD ON CD.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE "
        "  LEFT JOIN TALVO_FIN.AGENCIA D ON D.SEQUENCIAL_AGENCIA = CD.SEQUENCIAL_AGENCIA "
        "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE "
        "  LEFT JOIN TALVO_FIN.AGENCIA R ON R.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA");
    st.BindAll({{"SEQUENCIAL_CONTA_CORRENTE", Col(l, "SEQ_CONTA_CORRENTE_DEFAULT")},
                {"SEQ_CONTA_CORRESPONDENTE", Col(l, "SEQ_CONTA_CORRESPONDENTE")}});
    if (st.Step()) {
      auto t = [&](int i) { return st.Column(i).IsNull() ? QString() : Q(st.Column(i).AsString()); };
      conta.CodigoAgencia = t(0);
      conta.DigitoAgencia = t(1);
      conta.CodigoAgenciaCorrespondente = t(2);
      conta.DigitoAgenciaCorrespondente = t(3);
      conta.NumeroContaCorrespondente = t(4);
      conta.DigitoContaCorrespondente = t(5);
      conta.PostoAgencia = t(6);
    }
    st.Reset();
  }
  // 14
  b.DataDocumento = Data(l, "DATA_EMISSAO");
  // This number follows the bank's choice made in the SQL, so it may be the order or note number
  // despite the column name.
  b.NumeroDocumento = Q(TrocaCaracteresEspeciais(Txt(l, "NUMERO_TITULO")));
  b.DataProcessamento = QDateTime::currentDateTime();
  // Taken from the member and not from the row, which was read before the number was assigned.
  b.NossoNumero = Q(NumeroBoletoTitulo);
  // 15 wallet
  const int64_t registrada = Int(l, "COBRANCA_REGISTRADA");
  // Without a print wallet, some banks have a fixed one and the others show the charge type's.
  // Bank 399 depends on registration, with 1 giving "CSB" and otherwise "CNR". When a print wallet
  // exists, bank 399 makes that choice only for collection type 0; bank 741 always shows "19".
  if (Nulo(l, "CARTEIRA_IMPRESSAO")) {
    if (banco == 453)
      b.Carteira = "CS-46";
    else if (banco == 422 && Metodo_Faturamento == "METODO_H")
      b.Carteira = "02";
    else if (banco == 399)
      b.Carteira = registrada == 1 ? "CSB" : "CNR";
    else if (banco == 741)
      b.Carteira = "19";
    else
      b.Carteira = Q(Txt(l, "CARTEIRA"));
  } else {
    if (banco == 741)
      b.Carteira = "19";
    else if (banco == 399 && Int(l, "TIPO_COBRANCA_CARTEIRA") == 0 && (registrada == 0 || registrada == 1))
      b.Carteira = registrada == 1 ? "CSB" : "CNR";
    else
      b.Carteira = Q(Txt(l, "CARTEIRA_IMPRESSAO"));
  }
  // 16 amounts
  const double valor = Num(l, "VALOR");
  b.ValorDocumento = valor;
  // For option 2 the amount was already updated to the base date by the database, so adding
  // discount or interest fields would apply them twice.
  if (OpcaoValor != 2) {
    // These methods show the reduction as a rebate and the others as a discount with its limit
    // date. Only METODO_E also gives the rebate a date.
    if (Metodo_Faturamento == "METODO_C" || Metodo_Faturamento == "METODO_H" || Metodo_Faturamento == "METODO_E") {
      b.ValorAbatimento = Num(l, "VALOR_DESCONTO");
      if (Metodo_Faturamento == "METODO_E") b.DataAbatimento = Data(l, "DATA_DESCONTO");
    } else {
      b.DataDesconto = Data(l, "DATA_DESCONTO");
      b.ValorDesconto = Num(l, "VALOR_DESCONTO");
    }
    // Under METODO_C the daily interest is a percentage of the slip: 1000 at 0.2 gives 2.00 a day.
    // Otherwise MORA_DIARIA is already the amount.
    b.ValorMoraJuros = Calculo_Mora == "METODO_C" ? valor * Num(l, "MORA_DIARIA") / 100.0 : Num(l, "MORA_DIARIA");
  }
  // 17 observation
  b.Instrucoes.clear();
  // These members outlive the call. Without the reset, a title with no observation would be
  // treated as having the previous one's.
  temObservacao_ = false;
  observacao_ = {};
  {
    // The account's own observation is used when it says so, otherwise that of the bank, and then
    // the correspondent bank comes before the title's. The switch for ready-made sentences is
    // honoured only together with the account's own text.
    const db::Value bancoObs = correspondente.empty() ? Col(l, "CODIGO_BANCO") : Col(l, "BANCO_CORRESPONDENTE");
    db::Statement st = Sessao().Prepare(
        "SELECT /*PRG# 9070*/ CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN CC.OBSERVACAO_BOLETO "
        "            ELSE (SELECT B.OBSERVACAO_BOLETO FROM TALVO_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO) END, "
        "       CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN NVL(CC.GERAR_OBS_PADRAO_VARIAVEIS, 0) ELSE 0 END "
        "  FROM DUAL LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
    st.BindAll({{"BANCO", bancoObs}, {"SEQUENCIAL_CONTA_CORRENTE", Col(l, "SEQ_CONTA_CORRENTE_DEFAULT")}});
    if (st.Step() && !st.Column(0).IsNull() && !st.Column(0).AsString().empty()) {
      const std::string obs = st.Column(0).AsString();
      const int gerar = static_cast<int>(st.Column(1).IsNull() ? 0 : st.Column(1).AsInteger());
      // Text and switch have been copied out, so the statement is released before AplicaVariaveis
      // runs queries of its own.
      st.Reset();
      if (correspondente != "320") b.Instrucoes << "  ";
      observacao_ = AplicaVariaveis(obs, l, gerar, OpcaoValor);
      b.Instrucoes << Q(observacao_.texto);
      temObservacao_ = true;
    }
    st.Reset();
  }
  // 18
  const std::string especie = Limpa(Txt(l, "ESPECIE_BOLETO"));
  if (especie == "DM") b.EspecieDocumento = slip::edDuplicataMercantil;
  if (especie == "DMI") b.EspecieDocumento = slip::edDuplicataMercantialIndicacao;
  // 19 fixed blocks
  if (Metodo_Faturamento == "METODO_B" && Int(l, "EMPRESA_LOCAL") == 1) {
    // The limit is exclusive: a slip of exactly 300 gets the text with 20 days, and one of 300.01
    // the text with 5.
    b.Instrucoes << "  "
                 << (valor > 300 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                                 : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO")
                 << "  " << Q("C.N.P.J./CEDENTE - " + P("CGC")) << "  ";
    if (!temObservacao_) b.Instrucoes << "  " << "  ";
    b.Instrucoes << Q("(" + Txt(l, "CODIGO_CLIENTE_REPRESENTANTE") + ") (NF: " + std::to_string(Int(l, "NOTA_SAIDA")) +
                      ")");
  } else if (Metodo_Faturamento == "METODO_E" && !temObservacao_) {
    // The fixed texts of METODO_E stand in for a missing observation; with an observation this
    // branch is skipped and the document kind from step 18 stays.
    if (banco == 453) {
      b.EspecieDocumento = slip::edFatura;
      if (OpcaoValor != 2) b.Instrucoes << Q("Apos o vencimento cobrar " + Formata(Num(l, "MULTA"), false) + "%");
      b.Instrucoes << "Sujeito a protesto apos 05 dias do vencimento";
    } else if (correspondente != "320") {
      b.EspecieDocumento = slip::edFatura;
      // Bank 1 gets only the document kind, without any of the fixed lines.
      if (banco != 1) {
        if (OpcaoValor != 2) b.Instrucoes << Q("Apos o vencimento cobrar " + Formata(Num(l, "MULTA"), false) + "%");
        b.Instrucoes << "***Ordem de pagamento nao quita o boleto***";
        if (!observacao_.diasProtesto) b.Instrucoes << "Sujeito a protesto apos 03 dias do vencimento";
      }
    }
  } else if (Metodo_Faturamento == "METODO_H" && banco == 107) {
    b.EspecieDocumento = slip::edFatura;
    if (OpcaoValor != 2)
      b.Instrucoes << Q("Após o vencimento cobrar R$" + Formata(valor * Num(l, "MULTA"), true) +
                        " diários, referentes a mora.");
    b.Instrucoes << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
  }
  // 20
  if (OpcaoValor == 2)
    b.Instrucoes << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.")
                 << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
  // 21 payer
  b.Sacado.Nome = Q(Txt(l, "NOME_CLIENTE"));
  // An individual's number is passed on as stored, while any other type goes through
  // CompletaZeros15. CNPJ_CLIENTE still carries its punctuation in the avulso variant.
  if (Txt(l, "TIPO_INSCRICAO") == "F") {
    b.Sacado.TipoInscricao = slip::tiPessoaFisica;
    b.Sacado.NumeroCPFCGC = Q(Txt(l, "CNPJ_CLIENTE"));
  } else {
    b.Sacado.TipoInscricao = slip::tiPessoaJuridica;
    b.Sacado.NumeroCPFCGC = Q(CompletaZeros15(Txt(l, "CNPJ_CLIENTE")));
  }
  b.Sacado.Endereco.Rua = Q(Txt(l, "ENDERECO"));
  b.Sacado.Endereco.CEP = Q(Txt(l, "CEP")).left(8);
  b.Sacado.Endereco.Bairro = Q(Txt(l, "BAIRRO"));
  b.Sacado.Endereco.Cidade = Q(Txt(l, "CIDADE"));
  b.Sacado.Endereco.Estado = Q(Txt(l, "UF")).left(2);
  // 22
  b.ValorDescontoAbatimento =
      P("DESCONTO_ABATIMENTO_BOLETO") == "1" && !observacao_.valorAbatimento ? Num(l, "DESCONTO_ABATIMENTO") : 0.0;
  // 23 guarantor
  if (!correspondente.empty() || Int(l, "IMPRIME_SACADOR_AVALISTA") == 1) {
    // Filled when a correspondent bank issues the slip, even if the account does not ask for a
    // guarantor. The document number falls back on the company's in the SQL, so the row of zeros
    // appears only when neither has digits.
    b.SacadoAvalista.Nome = Q(Txt(l, "SACADOR_AVALISTA"));
    const std::string d = SomenteNumeros(Txt(l, "SACADOR_AVALISTA_CNPJ"));
    b.SacadoAvalista.NumeroCPFCGC = Q(d.empty() ? std::string(15, '0') : ComZeros(d, 14));
  }
  // 24
  if (Int(parametros_, "TEM_PARAMETROS_FIN") > 0)
    b.ImprimeComprovanteEntrega = Int(parametros_, "IMPRIME_COMPROVANTE_ENTREGA") == 1 ? slip::aSim : slip::aNao;

  // What the run stores besides the file.
  LocalPagamento70 = b.LocalPagamento.left(70).toStdString();
  std::vector<std::string> instrucoes;
  for (const QString& s : b.Instrucoes) instrucoes.push_back(s.toStdString());
  // When there is an observation, only its sentences are stored. The fixed lines added by the
  // later steps are printed on the slip but are not among the eight.
  LinhasInstrucao = OitoLinhas(temObservacao_ ? observacao_.texto : std::string(), instrucoes);
}

// --- output ---------------------------------------------------------------------------

std::string TF_eDocImpressaoBoleto::carregarBoleto(double seqTitulo) {
  // Writes the newest stored slip to a temporary file and returns its path, with the id deciding
  // between equal creation dates. An error returns empty text just like a missing slip, so callers
  // cannot tell the two apart and GerarBoleto generates a new one in both cases.
  try {
    db::Statement st = Sessao().Prepare(
        "SELECT /*PRG# 0000*/ T.BOLETO_IMPRESSO, T.NOME_ARQUIVO FROM TALVO_FIN.TITULO_RECEBER_BOLETO T "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        " ORDER BY T.DATA_CRIACAO DESC, T.ID_TITULO_RECEBER_BOLETO DESC");
    st.BindAll({{"SEQUENCIAL_TITULO_RECEBER", seqTitulo}});
    if (!st.Step()) return {};
    const db::Value conteudo = st.Column(0);
    std::string nome = st.Column(1).IsNull() ? std::string() : Limpa(st.Column(1).AsString());
    st.Reset();
    // A row without a name gets one made of the key and the current time, so key 123 gives
    // "Tit123" followed by the fourteen digits of day, month, year, hour, minute and second.
    if (nome.empty()) {
      const QString agora = QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss");
      QString digitos;
      for (QChar c : agora)
        if (c.isDigit()) digitos += c;
      nome = "Tit" + std::to_string(std::llround(seqTitulo)) + digitos.toStdString() + ".pdf";
    }
    // Under the stored name's last part only, in a folder of its own: a name from the database
    // never reaches outside the temporary folder nor replaces another file.
    db::Blob bytes;
    // The content may arrive as binary or as text; either way its bytes are written unchanged.
    if (conteudo.IsBlob()) {
      bytes = conteudo.AsBlob();
    } else if (!conteudo.IsNull()) {
      const std::string texto = conteudo.AsString();
      bytes.assign(texto.begin(), texto.end());
    }
    return GravaArquivoTemporario(nome, bytes);
  } catch (const std::exception&) {
    return {};
  }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double seqTitulo, bool Visualizar) {
  try {
    // True only means that the file was found and handed to the viewer or printer without an
    // exception; a missing slip gives false with no message.
    const std::string caminho = carregarBoleto(seqTitulo);
    if (caminho.empty()) return false;
    if (Visualizar)
      AbreArquivo(caminho);
    else
      ImprimeArquivo(caminho);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const std::vector<std::string>& Boletos) {
  try {
    const db::Value modo = Sessao().QueryValue(
        "select MODO_EMISSAO_DOCUMENTO_EDOC from TALVO_RH.FUNCIONARIO WHERE TRIM(USERNAME) = TRIM(USER)");
    // All files go into one document, so the user gets a single window or print job however many
    // titles the run had.
    const std::string arquivo = JuntaPdfs(Boletos, "Merge.pdf");
    // Opens the document when the employee's emission mode is "V" or Imprimir is 0, and prints it
    // otherwise. An employee without a mode is therefore governed by Imprimir alone.
    if ((!modo.IsNull() && modo.AsString() == "V") || Imprimir == 0)
      AbreArquivo(arquivo);
    else
      ImprimeArquivo(arquivo);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// --- notification ----------------------------------------------------------------------

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho,
                                                         bool Enviar) {
  // True also covers having nothing to do, either because no send was asked for or because the
  // company has slip mail switched off, so neither counts as a failure in GerarBoleto. False comes
  // from a missing sender or recipient or from the notifier itself.
  if (!Enviar) return true;
  db::Connection& s = Sessao();
  if (s.QueryValue("SELECT 1 FROM TALVO_FIN.TITULO_RECEBER TR JOIN TALVO_FIN.PARAMETROS P "
                   "ON P.CODIGO_EMPRESA = TR.CODIGO_EMPRESA WHERE TR.SEQUENCIAL_TITULO_RECEBER = :t "
                   "AND P.ENVIAR_EMAIL_BOLETO = 1",
                   {{"t", SequencialTitulo}})
          .IsNull())
    return true;

  db::Statement q = s.Prepare(
      "SELECT P.ENVIAR_EMAIL_BOLETO, P.ID_AUTO_TEXTO, A.ASSUNTO, A.MENSAGEM, PN.REMETENTE_DEFAULT, "
      "       PN.ID_PROCESSO_NOTIFICACAO, C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.CGC CLIENTE_CNPJ, TR.CODIGO_EMPRESA, "
      "       TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_VENCIMENTO, EMP.CNPJ EMPRESA_CNPJ, "
      "       EMP.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, EMP.ENDERECO EMPRESA_ENDERECO, EMP.CEP EMPRESA_CEP, "
      "       EMP.UF EMPRESA_UF, EMP.CIDADE EMPRESA_CIDADE, NS.NOTA_SAIDA "
      "  FROM TALVO_FIN.TITULO_RECEBER TR "
      "  JOIN TALVO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = TR.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = 1 "
      "  LEFT JOIN TALVO.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO "
      "  LEFT JOIN TALVO.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO "
      "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE "
      "  LEFT JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA "
      "  LEFT JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER "
      "  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
      " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
  q.BindAll({{"SEQUENCIAL_TITULO_RECEBER", SequencialTitulo}});
  if (!q.Step()) {
    // The text goes to the service screen's log when that screen exists, so an unattended run is
    // not held up by a dialog.
    if (F_eDocServico)
      F_eDocServico->exibirLog("Esta empresa não está com parâmetros de Notificação configurados.");
    else
      ui::MessageDlg("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.", ui::mtWarning,
                     ui::mbOK);
    return true;
  }
  TLinhaBoleto d;
  for (int i = 0; i < q.ColumnCount(); ++i) {
    std::string nome = q.ColumnName(i);
    // Col compares names exactly, so the driver's spelling is brought to capitals first. The cast
    // to unsigned char is needed because toupper is undefined for negative char values.
    for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    d[nome] = q.Column(i);
  }
  q.Reset();

  std::string destinatarios;
  {
    db::Statement e = s.Prepare(
        "SELECT EM.EMAIL FROM TALVO_VEN.ENTIDADE EN JOIN TALVO_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = EN.ID_ENTIDADE "
        " WHERE EN.ID_ENTIDADE = :id_entidade AND EM.TIPO_MAIL = 'FI' ORDER BY EM.ID_ENTIDADE_EMAIL");
    e.BindAll({{"id_entidade", Col(d, "ID_ENTIDADE")}});
    // Collects the entity's financial addresses ('FI') in order of creation key, with ";" between
    // them and none at the ends. Null entries are skipped, and with no address the text stays
    // empty, which blocks the send below.
    while (e.Step())
      if (!e.Column(0).IsNull()) destinatarios += (destinatarios.empty() ? "" : ";") + e.Column(0).AsString();
    e.Reset();
  }

  auto notify = std::make_unique<TF_Notify>(this);
  auto entidade = std::make_unique<TEntidade>(Num(d, "ID_ENTIDADE"));
  for (const char* tag : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP", "EMPRESA_UF",
                          "EMPRESA_CIDADE", "CLIENTE_CNPJ"})
    entidade->adicionarTag(std::string("<") + tag + ">", Txt(d, tag));
  entidade->adicionarTag("<CLIENTE_RAZAO_SOCIAL>", Txt(d, "RAZAO_SOCIAL"));
  // These tags are registered with empty values, since nothing here works out balances or limits
  // for a text that uses them.
  for (const char* tag : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                          "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                          "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
    entidade->adicionarTag(tag, "");
  entidade->adicionarTag("<TITULO_DATA_VENCIMENTO>", DataTexto(d, "DATA_VENCIMENTO"));
  entidade->adicionarTag("<TITULO_NUMERO_NOTA>", Txt(d, "NOTA_SAIDA"));

  auto n = std::make_unique<TNotificacoes>();
  n->chave = SequencialTitulo;
  n->tabela = "TALVO_FIN.TITULO_RECEBER";
  n->remetente = Txt(d, "REMETENTE_DEFAULT");
  n->destinatario = destinatarios;
  n->assunto = Txt(d, "ASSUNTO");
  n->mensagem = Txt(d, "MENSAGEM");
  n->nome = Txt(d, "RAZAO_SOCIAL");
  n->codigoEmpresa = Num(d, "CODIGO_EMPRESA");
  n->idProcesso = Num(d, "ID_PROCESSO_NOTIFICACAO");
  // The notification holds plain pointers to the entity here and to the attachment below. Both are
  // locals of this method, so they must stay alive until notificar has returned.
  n->Entidade = entidade.get();

  TAnexo anexo;
  // A freshly generated slip is attached from its path; without one the newest stored slip is
  // loaded. If neither gives a file, the notification goes out with no attachment.
  const std::string arquivo = Caminho.empty() ? carregarBoleto(SequencialTitulo) : Caminho;
  if (!arquivo.empty()) {
    anexo.nomeArquivo = std::filesystem::path(arquivo).filename().string();
    anexo.caminhoArquivo = arquivo;
    anexo.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(arquivo);
    n->ListaAnexos.push_back(&anexo);
    entidade->adicionarTag("<LISTA_ANEXO>", anexo.nomeArquivo);
  }

  // Both ends are required. The notification is moved into the list only inside this branch, so
  // the code below can still read its sender.
  if (!Limpa(destinatarios).empty() && !Limpa(n->remetente).empty()) {
    std::vector<std::unique_ptr<TNotificacoes>> lista;
    lista.push_back(std::move(n));
    return notify->notificar(lista);
  }
  // A notification that was never queued is never reported as sent.
  if (!LogEmailBoletoExibido && F_eDocServico) {
    // Looked up only to name the invoice in the log. When no issued note with an authorized
    // invoice is found, number and series appear blank and the messages are still written.
    db::Statement nf = s.Prepare(
        "SELECT NF.NUMERO_DOCUMENTO, NF.SERIE_DOCUMENTO FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I' "
        "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A' "
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :t");
    nf.BindAll({{"t", SequencialTitulo}});
    std::string numero, serie;
    if (nf.Step()) {
      numero = nf.Column(0).IsNull() ? std::string() : nf.Column(0).AsString();
      serie = nf.Column(1).IsNull() ? std::string() : nf.Column(1).AsString();
    }
    nf.Reset();
    if (Limpa(n->remetente).empty())
      F_eDocServico->exibirLog("É necessário informar o email do remetente(Processo Notificação 1) para a NFe " + numero +
                               " série " + serie);
    if (Limpa(destinatarios).empty())
      F_eDocServico->exibirLog(
          "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe " + numero +
          " série " + serie);
    // Set after both checks, so a title lacking sender and recipient logs the two messages before
    // the rest of the run goes quiet.
    LogEmailBoletoExibido = true;
  }
  return false;
}

// --- direct-print accounts ----------------------------------------------------------------

void TF_eDocImpressaoBoleto::ImprimeBoletoCobreBemX() {
  // Works from Linha as Deriva completed it and from the number just obtained, and does not touch
  // gbBoleto. Any failure has to leave as an exception, because GerarBoleto commits the number
  // right after this returns.
  const TLinhaBoleto& l = Linha;
  boleto::DadosContaCorrente t;
  t.contaCorrente = Col(l, "SEQ_CONTA_CORRENTE_DEFAULT");
  t.numeroConta = Txt(l, "CONTA_CORRENTE_DEFAULT");
  t.digitoConta = Txt(l, "DIGITO_CONTA_CORRENTE_DEFAULT");
  t.cedenteFormatado = Limpa(Txt(l, "CODIGO_CEDENTE_FORMATADO"));
  t.codigoBanco = Txt(l, "CODIGO_BANCO");
  // The print wallet comes first and the charge type's is the fallback, without the bank rules
  // that PreencheBoleto applies.
  t.carteira = Nulo(l, "CARTEIRA_IMPRESSAO") ? Txt(l, "CARTEIRA") : Txt(l, "CARTEIRA_IMPRESSAO");
  t.emailFinanceiro = Txt(l, "EMAIL_FINANCEIRO");
  t.nomeEmpresa = Txt(l, "NOME_EMPRESA");
  if (!Nulo(parametros_, "CAMINHO_IMAGENS_COBREBEMX")) t.pastaImagens = db::Value(Txt(parametros_, "CAMINHO_IMAGENS_COBREBEMX"));
  t.numeroDocumento = TrocaCaracteresEspeciais(Txt(l, "NUMERO_DOCUMENTO"));
  t.nomeSacado = Txt(l, "NOME_CLIENTE");
  t.tipoInscricao = Txt(l, "TIPO_INSCRICAO");
  t.documentoSacado = Txt(l, "CNPJ_CLIENTE");
  t.endereco = Txt(l, "ENDERECO");
  t.bairro = Txt(l, "BAIRRO");
  t.cidade = Txt(l, "CIDADE");
  t.uf = Txt(l, "UF");
  t.cep = Txt(l, "CEP");
  if (!Nulo(l, "DATA_VENCIMENTO")) t.vencimento = DataTexto(l, "DATA_VENCIMENTO");
  t.valor = Num(l, "VALOR");
  t.moraDiaria = Num(l, "MORA_DIARIA");
  t.multa = Num(l, "MULTA");
  t.calculoMora = Calculo_Mora;
  t.calculoMulta = Calculo_Multa;
  TObservacaoBoleto obs;
  {
    const db::Value bancoObs = Nulo(l, "BANCO_CORRESPONDENTE") ? Col(l, "CODIGO_BANCO") : Col(l, "BANCO_CORRESPONDENTE");
    const db::Value texto = Sessao().QueryValue(
        "SELECT CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN CC.OBSERVACAO_BOLETO "
        "  ELSE (SELECT B.OBSERVACAO_BOLETO FROM TALVO_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO) END "
        "  FROM DUAL LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :c",
        {{"BANCO", bancoObs}, {"c", Col(l, "SEQ_CONTA_CORRENTE_DEFAULT")}});
    // The two zeros ask for plain values: the rebate and protest tags turn into an amount and a
    // number of days, never into sentences.
    if (!texto.IsNull()) obs = AplicaVariaveis(texto.AsString(), l, 0, 0);
  }
  // The rebate is deducted only when the parameter is "1" and the observation does not already
  // mention it, the same rule as in PreencheBoleto.
  t.desconto = Txt(parametros_, "DESCONTO_ABATIMENTO_BOLETO") == "1" && !obs.valorAbatimento
                   ? Num(l, "DESCONTO_ABATIMENTO")
                   : 0.0;
  t.instrucoes = obs.texto;
  t.nossoNumero = NumeroBoletoTitulo;
  // Kept as a member so that the account object outlives this call; the next direct-print title
  // replaces it.
  CobreBemX = std::make_unique<slip::ContaCorrente>(boleto::ContaCorrente(t));
  slip::ContaCorrente& c = *CobreBemX;
  CaminhoExe = c.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo.toStdString();
  try {
    ImprimeContaCorrente(c);
  } catch (const slip::SlipError& err) {
    // The abort unwinds through GerarBoleto, which rolls back the number if it started the
    // transaction.
    Recusa(err.Message().toStdString());
  }
}

// --- the trade-bill report --------------------------------------------------------------------

std::string TF_eDocImpressaoBoleto::SqlDuplicata() {
  // Builds one half of the report query. A link that names its note gives the title's own value,
  // and one that names only the order gives the note's total. The second half requires the link's
  // note to be null, so no link can fall into both and UNION ALL needs no duplicate check. Only
  // the notes under key 8 and the companies permitted to the user are read.
  auto selecao = [](bool pelaNota) {
    return std::string(
               "SELECT EMP.RAZAO_SOCIAL EMPRESA, EMP.ENDERECO || ' ' || EMP.NUMERO ENDERECO_EMPRESA, "
               "       EMP.BAIRRO BAIRRO_EMPRESA, "
               "       EMP.CIDADE || '-' || EMP.UF || '             Fone ' || EMP.TELEFONE CIDADE_FONE_EMPRESA, "
               "       'Insc. CNPJ: ' || EMP.CNPJ || '             Insc. Est.: ' || EMP.INSCRICAO_ESTADUAL "
               "         CNPJ_INSC_EMPRESA, "
               "       NS.NOTA_SAIDA NUMERO_FATURA, NS.VALOR_TOTAL VALOR_FATURA, T.NUMERO_TITULO NUMERO_DUPLICATA, ") +
           (pelaNota ? "T.VALOR" : "NS.VALOR_TOTAL") +
           " VALOR_DUPLICATA, T.DATA_EMISSAO, T.DATA_VENCIMENTO, DECODE(T.DESCONTO, 0, NULL, T.DESCONTO) DESCONTO, T.DATA_DESCONTO, "
           "       C.RAZAO_SOCIAL SACADO, C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CIDADE, C.UF, C.CEP, "
           "       TALVO.FORMATA_CNPJ(C.CGC) CNPJ, C.INSCRICAO_ESTADUAL, "
           "       '**' || TALVO.EXTENSO(" +
           (pelaNota ? "T.VALOR" : "NS.VALOR_TOTAL") +
           ") || '**' VALOR_EXTENSO, NS.SEQUENCIAL_NOTA_SAIDA, EMP.LOGOTIPO, " + kMensagemDuplicata +
           " MENSAGEM, T.SEQUENCIAL_TITULO_RECEBER "
           "  FROM TALVO_FIN.TITULO_RECEBER T "
           "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
           "  JOIN TALVO_MAT.NOTA_SAIDA NS ON " +
           (pelaNota ? std::string("NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA ")
                     : std::string("R.SEQUENCIAL_NOTA_SAIDA IS NULL AND NS.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO ")) +
           "  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
           "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
           "  JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 8) "
           "   AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS) ";
  };
  return "SELECT /*PRG# 9070*/ * FROM (" + selecao(true) + " UNION ALL " + selecao(false) +
         ") D ORDER BY SACADO, NUMERO_FATURA, DATA_VENCIMENTO";
}

namespace {

// One copy of the trade bill, from the top of the detail band at y.
std::string CopiaDuplicata(double y, const char* via) {
  // The JSON needs "." as the decimal separator, which std::to_string gives under the C numeric
  // locale.
  auto n = [](double v) { return std::to_string(v); };
  // Positions are relative to the copy, and y is added to each, so one list draws both copies. The
  // text goes into the JSON without escaping, so it must not contain quotes or backslashes.
  auto texto = [&](double x, double yy, double w, double h, const std::string& t, int tam = 8, bool negrito = false,
                   const char* alinha = "esquerda") {
    return "{\"tipo\":\"texto\",\"x\":" + n(x) + ",\"y\":" + n(y + yy) + ",\"largura\":" + n(w) + ",\"altura\":" +
           n(h) + ",\"texto\":\"" + t + "\",\"alinhamento\":\"" + alinha + "\",\"fonte\":{\"tamanho\":" +
           std::to_string(tam) + (negrito ? ",\"negrito\":true" : "") + "}}";
  };
  // Prints a column of the trade-bill query, so the name must match an alias in SqlDuplicata. An
  // empty format leaves the key out altogether, and wrapping is requested only for the long texts.
  auto campo = [&](double x, double yy, double w, double h, const std::string& c, const std::string& fmt = "",
                   int tam = 8, const char* alinha = "esquerda", bool quebra = false) {
    return "{\"tipo\":\"campo\",\"x\":" + n(x) + ",\"y\":" + n(y + yy) + ",\"largura\":" + n(w) + ",\"altura\":" +
           n(h) + ",\"campo\":\"" + c + "\"" + (fmt.empty() ? "" : ",\"formato\":\"" + fmt + "\"") +
           ",\"alinhamento\":\"" + alinha + "\",\"fonte\":{\"tamanho\":" + std::to_string(tam) + "}" +
           (quebra ? ",\"quebraLinha\":true" : "") + "}";
  };
  auto ret = [&](double x, double yy, double w, double h) {
    return "{\"tipo\":\"retangulo\",\"x\":" + n(x) + ",\"y\":" + n(y + yy) + ",\"largura\":" + n(w) +
           ",\"altura\":" + n(h) + "}";
  };
  auto linha = [&](double x, double yy, double w) {
    return "{\"tipo\":\"linha\",\"x\":" + n(x) + ",\"y\":" + n(y + yy) + ",\"largura\":" + n(w) + ",\"altura\":0}";
  };
  const std::string dinheiro = "#,##0.00";
  // The outer frame comes first and the rest lies inside its 197 by 135; anything placed lower
  // would run into the gap before the second copy, which starts at 142.
  std::vector<std::string> e = {
      ret(0, 0, 197, 135),
      "{\"tipo\":\"imagem\",\"x\":2,\"y\":" + n(y + 2) + ",\"largura\":28,\"altura\":18,\"imagem\":\"logotipo\"}",
      campo(32, 2, 120, 5, "EMPRESA", "", 10),
      campo(32, 7, 120, 4, "ENDERECO_EMPRESA"),
      campo(32, 11, 120, 4, "BAIRRO_EMPRESA"),
      campo(32, 15, 120, 4, "CIDADE_FONE_EMPRESA"),
      campo(32, 19, 150, 4, "CNPJ_INSC_EMPRESA"),
      texto(160, 2, 35, 5, via, 9, true, "direita"),
      texto(150, 12, 45, 4, "DATA DE EMISSÃO:", 7),
      campo(150, 16, 45, 4, "DATA_EMISSAO", "dd/mm/yyyy"),
      ret(2, 25, 60, 16),
      texto(2, 25, 60, 5, "F A T U R A", 8, true, "centro"),
      texto(4, 30, 28, 4, "Valor R$", 7),
      texto(34, 30, 26, 4, "Número", 7),
      campo(4, 35, 28, 4, "VALOR_FATURA", dinheiro, 8, "direita"),
      campo(34, 35, 26, 4, "NUMERO_FATURA"),
      ret(64, 25, 60, 16),
      texto(64, 25, 60, 5, "D U P L I C A T A", 8, true, "centro"),
      texto(66, 30, 28, 4, "Valor R$", 7),
      texto(96, 30, 26, 4, "N° Ordem", 7),
      campo(66, 35, 28, 4, "VALOR_DUPLICATA", dinheiro, 8, "direita"),
      campo(96, 35, 26, 4, "NUMERO_DUPLICATA"),
      ret(126, 25, 30, 16),
      texto(126, 25, 30, 5, "VENCIMENTO", 8, true, "centro"),
      campo(126, 33, 30, 4, "DATA_VENCIMENTO", "dd/mm/yyyy", 8, "centro"),
      ret(158, 25, 37, 16),
      texto(158, 25, 37, 8, "Para uso da Instituição Financeira", 6, false, "centro"),
      texto(2, 43, 22, 4, "Desconto de ", 7),
      campo(24, 43, 20, 4, "DESCONTO", "#,##0.00"),
      texto(46, 43, 8, 4, "até", 7),
      campo(54, 43, 25, 4, "DATA_DESCONTO", "dd/mm/yyyy"),
      ret(2, 49, 193, 34),
      texto(4, 50, 30, 4, "Nome Sacado:", 7),
      campo(34, 50, 150, 4, "SACADO"),
      texto(4, 55, 30, 4, "Endereço:", 7),
      campo(34, 55, 150, 4, "ENDERECO"),
      texto(4, 60, 30, 4, "Município:", 7),
      campo(34, 60, 70, 4, "CIDADE"),
      texto(106, 60, 15, 4, "Estado:", 7),
      campo(121, 60, 10, 4, "UF"),
      texto(135, 60, 10, 4, "Cep:", 7),
      campo(145, 60, 30, 4, "CEP"),
      texto(4, 65, 30, 4, "Praça Pagto.:", 7),
      campo(34, 65, 100, 4, "CIDADE"),
      texto(4, 70, 30, 4, "Insc. CNPJ N°:", 7),
      campo(34, 70, 60, 4, "CNPJ"),
      texto(100, 70, 30, 4, "Inscr. Est. N°:", 7),
      campo(130, 70, 50, 4, "INSCRICAO_ESTADUAL"),
      texto(4, 76, 20, 3, "VALOR POR", 6, true),
      texto(4, 79, 20, 3, "EXTENSO", 6, true),
      campo(26, 76, 166, 6, "VALOR_EXTENSO", "", 8, "esquerda", true),
      campo(4, 86, 189, 10, "MENSAGEM", "", 7, "esquerda", true),
      texto(4, 104, 60, 4, "Em ______/_______/_______", 8),
      texto(4, 109, 60, 4, "Data do Aceite", 7),
      linha(70, 108, 60),
      texto(70, 109, 60, 4, "Assinatura do Sacado", 7, false, "centro"),
      linha(135, 122, 58),
      campo(135, 123, 58, 4, "EMPRESA", "", 7, "centro"),
      texto(135, 127, 58, 4, "Assinatura do emitente", 7, false, "centro"),
  };
  std::string out;
  // The comma goes before every element but the first, since JSON allows none at the end.
  for (const auto& s : e) out += (out.empty() ? "" : ",") + s;
  return out;
}

}  // namespace

bool TF_eDocImpressaoBoleto::PreparaDuplicata() {
  Q_Duplicata.Close();
  // Closing and opening again reads the current selection, as the notes are taken from CLAUSULA_IN
  // when the query opens.
  Q_Duplicata.Open();
  // With nothing selected the report members are left as they were, so the caller must check the
  // result before showing anything.
  if (Q_Duplicata.IsEmpty()) return false;
  // Both copies share one page: the second starts at 142 and ends at 142 + 135 = 277, inside the
  // band of 280. A4 is 297 high, and less two margins of 6.35 it leaves 284.3, so a band fits on a
  // page but two do not, giving one page per title.
  const std::string modelo =
      "{\"titulo\":\"Duplicata\",\"dados\":\"duplicata\","
      "\"fonte\":{\"familia\":\"DejaVu Sans\",\"tamanho\":8},"
      "\"pagina\":{\"tamanho\":\"A4\",\"orientacao\":\"retrato\","
      "\"margens\":{\"esquerda\":6.35,\"direita\":6.35,\"topo\":6.35,\"base\":6.35}},"
      "\"bandas\":{\"detalhe\":{\"altura\":280,\"elementos\":[" +
      CopiaDuplicata(0, "1ª Via") + "," + CopiaDuplicata(142, "2ª Via") + "]}}}";
  ppRpDuplicata.modelo = report::Modelo::DeJson(modelo);
  // The data set is emptied before the next line destroys the old source, so it never refers to a
  // source that is gone. The new source is a member because it is handed over by reference and the
  // report is used after this method ends.
  ppRpDuplicata.dados = report::Dados();
  fonteDuplicata_ = std::make_unique<report::FonteDataSet>(Q_Duplicata, report::FonteDataSet::Modo::Valores);
  ppRpDuplicata.dados.Tabela("duplicata", *fonteDuplicata_);
  // The logo is optional; without one no image is supplied under that name and the report is
  // prepared all the same.
  if (auto logo = LogotipoEmpresa()) ppRpDuplicata.dados.Imagem("logotipo", *logo);
  ppRpDuplicata.Prepara();
  return true;
}
