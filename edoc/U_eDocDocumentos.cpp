// "Documentos" of both managers (see U_eDocDocumentos.h).
#include "edoc/U_eDocDocumentos.h"

#include <QString>

#include "edoc/U_eDocImpressao.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_Nativo.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/FonteDataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace documentos {

namespace {

// The function-local static is built on first use, so a factory can be installed from another
// unit's static initialisation, whatever the order. It comes back by reference because
// DefineBoletos swaps the stored factory in place and CriaBoletos calls that same one.
CriaBoletosFn& Boletos() {
  static CriaBoletosFn fn;
  return fn;
}

// The names in brackets and in "campo" must match the column aliases of kSqlVoucher, and "voucher"
// in "dados" is the table name the click handler passes to VisualizaConsulta; renaming one side
// alone breaks the link. Widths count in an area of 190, which is A4's 210 less the two margins of
// 10.
const char* kModeloVoucher = R"JSON({
  "titulo": "Voucher de Devolução", "dados": "voucher", "imprimeSeVazio": false,
  "fonte": {"familia": "DejaVu Sans", "tamanho": 9},
  "pagina": {"tamanho": "A4", "orientacao": "retrato",
             "margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},
  "bandas": {"detalhe": {"altura": 60, "elementos": [
    {"tipo": "retangulo", "x": 0, "y": 0, "largura": 190, "altura": 56},
    {"tipo": "imagem", "x": 2, "y": 2, "largura": 28, "altura": 16, "imagem": "logotipo"},
    {"tipo": "texto", "x": 34, "y": 4, "largura": 150, "altura": 8, "texto": "VOUCHER DE DEVOLUÇÃO",
     "fonte": {"tamanho": 13, "negrito": true}},
    {"tipo": "texto", "x": 34, "y": 14, "largura": 150, "altura": 5, "texto": "Ocorrência: [ID_BOLETIM_OCORRENCIA_DEV]"},
    {"tipo": "texto", "x": 4, "y": 24, "largura": 180, "altura": 5,
     "texto": "Nota de Entrada: [NUMERO_NOTA_ENTRADA] Série: [SERIE_NOTA_ENTRADA]"},
    {"tipo": "campo", "x": 4, "y": 30, "largura": 80, "altura": 5, "campo": "VALOR_NOTA_ENTRADA", "formato": "#,##0.00"},
    {"tipo": "texto", "x": 4, "y": 36, "largura": 180, "altura": 5,
     "texto": "Nota de Saída devolvida: [NUMERO_NOTA_SAIDA] Série: [SERIE_NOTA_SAIDA]"},
    {"tipo": "linha", "x": 60, "y": 50, "largura": 70, "altura": 0},
    {"tipo": "texto", "x": 60, "y": 51, "largura": 70, "altura": 4, "texto": "Assinatura", "alinhamento": "centro"}]}}
})JSON";

// Heading and detail cells are placed by separate x values, so a column has to be moved in both
// bands. The last one starts at 151 and is 39 wide, ending at 190, the full printable width. The
// field names are the aliases of kSqlRelatorio.
const char* kModeloCanhotosPendentes = R"JSON({
  "titulo": "Canhotos Pendentes", "dados": "pendentes", "imprimeSeVazio": false,
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "pagina": {"tamanho": "A4", "orientacao": "retrato",
             "margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},
  "bandas": {
    "cabecalhoPagina": {"altura": 16, "elementos": [
      {"tipo": "imagem", "x": 0, "y": 0, "largura": 24, "altura": 14, "imagem": "logotipo"},
      {"tipo": "texto", "x": 26, "y": 2, "largura": 130, "altura": 7, "texto": "Notas com Canhoto Pendente",
       "fonte": {"tamanho": 12, "negrito": true}},
      {"tipo": "texto", "x": 150, "y": 2, "largura": 40, "altura": 4, "texto": "Página: [Pagina]", "alinhamento": "direita"}]},
    "cabecalhoColunas": {"altura": 5, "elementos": [
      {"tipo": "texto", "x": 0, "y": 0, "largura": 80, "altura": 4, "texto": "Cliente", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 82, "y": 0, "largura": 22, "altura": 4, "texto": "Emissão", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 105, "y": 0, "largura": 22, "altura": 4, "texto": "Nota", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 128, "y": 0, "largura": 22, "altura": 4, "texto": "Saída", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 151, "y": 0, "largura": 39, "altura": 4, "texto": "Valor", "alinhamento": "direita",
       "fonte": {"negrito": true}}]},
    "detalhe": {"altura": 5, "elementos": [
      {"tipo": "campo", "x": 0, "y": 0.5, "largura": 80, "altura": 4, "campo": "CLIENTE"},
      {"tipo": "campo", "x": 82, "y": 0.5, "largura": 22, "altura": 4, "campo": "DATA_EMISSAO", "formato": "dd/mm/yyyy"},
      {"tipo": "campo", "x": 105, "y": 0.5, "largura": 22, "altura": 4, "campo": "NOTA_SAIDA", "formato": "0"},
      {"tipo": "campo", "x": 128, "y": 0.5, "largura": 22, "altura": 4, "campo": "DATA_SAIDA", "formato": "dd/mm/yyyy"},
      {"tipo": "campo", "x": 151, "y": 0.5, "largura": 39, "altura": 4, "campo": "VALOR_TOTAL", "formato": "#,##0.00",
       "alinhamento": "direita"}]}}
})JSON";

// Rows are grouped by CHAVE, which gets a new value for each copy, so each copy is a group of its
// own and "porPagina" puts two on a page. One copy takes 120 of detail plus 6 of group footer; two
// take 252, inside the 277 left by the margins of an A4 page. A taller band must keep that sum in
// range.
const char* kModeloValePallet = R"JSON({
  "titulo": "Vale Pallet", "dados": "pallet", "imprimeSeVazio": false,
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "pagina": {"tamanho": "A4", "orientacao": "retrato",
             "margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},
  "grupos": [{"campo": "CHAVE", "porPagina": 2, "cabecalho": {"altura": 0, "elementos": []},
              "rodape": {"altura": 6, "elementos": []}}],
  "bandas": {"detalhe": {"altura": 120, "elementos": [
    {"tipo": "retangulo", "x": 0, "y": 0, "largura": 190, "altura": 118},
    {"tipo": "texto", "x": 2, "y": 2, "largura": 120, "altura": 7, "texto": "VALE PALETE", "fonte": {"tamanho": 13, "negrito": true}},
    {"tipo": "campo", "x": 128, "y": 2, "largura": 60, "altura": 5, "campo": "VIA", "alinhamento": "direita", "fonte": {"negrito": true}},
    {"tipo": "texto", "x": 2, "y": 12, "largura": 186, "altura": 5, "texto": "Empresa: [EMPRESA]  [CIDADE_EMPRESA]"},
    {"tipo": "texto", "x": 2, "y": 18, "largura": 186, "altura": 5, "texto": "Cliente: [CLIENTE]  CNPJ: [CNPJ_CLIENTE]"},
    {"tipo": "texto", "x": 2, "y": 24, "largura": 186, "altura": 5, "texto": "Cidade: [CIDADE_CLIENTE]  Fone: [FONE_CLIENTE]"},
    {"tipo": "texto", "x": 2, "y": 30, "largura": 186, "altura": 5,
     "texto": "Romaneio: [SEQUENCIAL_ROMANEIO]  NF-e: [NUMERO_DOCUMENTO]  Embarque: [DATA_EMBARQUE]  Usuário: [USUARIO]"},
    {"tipo": "texto", "x": 2, "y": 36, "largura": 186, "altura": 5, "texto": "Transportadora: [TRANSPORTADORA]  Quantidade de paletes: [QUANTIDADE]"},
    {"tipo": "campo", "x": 2, "y": 44, "largura": 186, "altura": 24, "campo": "DECLARACAO", "quebraLinha": true},
    {"tipo": "campo", "x": 2, "y": 72, "largura": 186, "altura": 24, "campo": "AVISO", "quebraLinha": true},
    {"tipo": "linha", "x": 20, "y": 110, "largura": 70, "altura": 0},
    {"tipo": "texto", "x": 20, "y": 111, "largura": 70, "altura": 4, "texto": "Cliente", "alinhamento": "centro"},
    {"tipo": "linha", "x": 100, "y": 110, "largura": 70, "altura": 0},
    {"tipo": "texto", "x": 100, "y": 111, "largura": 70, "altura": 4, "texto": "Transportadora", "alinhamento": "centro"}]}}
})JSON";

}  // namespace

// Reads the invoices left in scratch key 8, so that key has to be filled before the query is
// opened. Returns one row per title, not per invoice: an invoice with three 'CA' titles gives
// three rows, and one whose titles are all of another type gives none. The customer comes from the
// invoice.
const char* const kSqlImpressaoDuplicata = R"SQL(
SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,
       NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.VALOR_TOTAL,
       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC, C.INSCRICAO_ESTADUAL, C.ENDERECO, C.NUMERO, C.BAIRRO, C.CEP,
       C.CIDADE, C.UF
  FROM TALVO_FIN.TITULO_RECEBER T
  JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CA'
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 8)
)SQL";

// Differs from kSqlImpressaoDuplicata in two ways: titles of every collection type are accepted,
// and the customer is taken from the title rather than from the invoice, which matters when the
// two are not the same.
const char* const kSqlImpressaoDuplicataMetodoC = R"SQL(
SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,
       NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.VALOR_TOTAL,
       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC, C.INSCRICAO_ESTADUAL, C.ENDERECO, C.NUMERO, C.BAIRRO, C.CEP,
       C.CIDADE, C.UF
  FROM TALVO_FIN.TITULO_RECEBER T
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
 WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 8)
)SQL";

// Takes no title into account: each invoice gives one row, with its own number as title number,
// its issue date as due date and its total as value. The aliases repeat the column names of the
// title queries, though there is no SEQUENCIAL_TITULO_RECEBER. The left join keeps invoices that
// have no payment condition.
const char* const kSqlDuplicataSemTitulo = R"SQL(
SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA NUMERO_TITULO, NS.DATA_EMISSAO, NS.DATA_EMISSAO DATA_VENCIMENTO,
       NS.VALOR_TOTAL VALOR, NS.NOTA_SAIDA, NS.SERIE, NS.VALOR_TOTAL, CP.DESCRICAO CONDICAO_PAGAMENTO,
       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC, C.INSCRICAO_ESTADUAL, C.ENDERECO, C.NUMERO, C.BAIRRO, C.CEP,
       C.CIDADE, C.UF
  FROM TALVO_MAT.NOTA_SAIDA NS
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 8)
)SQL";

// Also one row per invoice without reading titles, but the title number gets a fixed suffix:
// invoice 1234 becomes "1234-1", so the column is text. It has no CONDICAO_PAGAMENTO column,
// unlike kSqlDuplicataSemTitulo.
const char* const kSqlDuplicataMarchant = R"SQL(
SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA || '-1' NUMERO_TITULO, NS.DATA_EMISSAO,
       NS.DATA_EMISSAO DATA_VENCIMENTO, NS.VALOR_TOTAL VALOR, NS.NOTA_SAIDA, NS.SERIE, NS.VALOR_TOTAL,
       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC, C.INSCRICAO_ESTADUAL, C.ENDERECO, C.NUMERO, C.BAIRRO, C.CEP,
       C.CIDADE, C.UF
  FROM TALVO_MAT.NOTA_SAIDA NS
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 8)
)SQL";

// The comparison is exact and case sensitive, so the caller trims and upper-cases the configured
// name first. A new layout has to be added here, or the click handler stops with a warning before
// looking for its export.
bool LayoutDuplicataHomologado(const std::string& nome) {
  for (const char* n : {"PADRAO", "EX_EDOC_IMPRESSAO_DUPLICATA_DRANVIK", "EX_EDOC_IMPRESSAO_DUPLICATA_BRALMIRA",
                        "EX_IMPRESSAO_DUPLICATA_DRANVIK"})
    if (nome == n) return true;
  return false;
}

// Swapping hands the previous factory back to the caller, who can install it again later. Passing
// an empty function removes the current one, after which CriaBoletos returns null.
CriaBoletosFn DefineBoletos(CriaBoletosFn fn) {
  std::swap(Boletos(), fn);
  return fn;
}

// The caller owns the result and must test it before use: with no factory installed it is null,
// and the click handler then reports the function as unavailable instead of printing.
std::unique_ptr<BoletosNotas> CriaBoletos(ui::Component* owner, double empresa) {
  if (Boletos()) return Boletos()(owner, empresa);
  return nullptr;
}

// The JSON is parsed again on each call, so every caller gets a model of its own and a mistake in
// the text shows only when that document is printed.
report::Modelo ModeloVoucher() { return report::Modelo::DeJson(kModeloVoucher); }
report::Modelo ModeloCanhotosPendentes() { return report::Modelo::DeJson(kModeloCanhotosPendentes); }
report::Modelo ModeloValePallet() { return report::Modelo::DeJson(kModeloValePallet); }

}  // namespace documentos

namespace {

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }
// Going through QString upper-cases accented letters as characters, not as single UTF-8 bytes. A
// text of blanks alone becomes empty, which the click handler treats as no layout configured.
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).trimmed().toUpper().toStdString(); }

// Classifies the invoices of scratch key 7. DUPLICATA looks at the collection type of the order
// first and only when that is null at the highest type among the invoice's titles; if both are
// null the CASE falls to 'N'. So an order of type 'CA' gives 'S' whatever its titles say. The
// descending order matters: the handler takes company, load list and distribution from the first
// row, the invoice with the highest sequence.
constexpr const char* kSqlDocumentosFinanceiros = R"SQL(
SELECT NS.CODIGO_EMPRESA, R.DISTRIBUIR,
       (SELECT COUNT(*) FROM TALVO_VEN.PEDIDO PM
          JOIN TALVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE
          JOIN TALVO_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE AND CM.ID_ENTIDADE = RP.ID_ENTIDADE
          JOIN TALVO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO AND TC.COMPOSICAO = 'R'
         WHERE PM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO) MARCHANT,
       NS.SEQUENCIAL_ROMANEIO,
       CASE WHEN NVL((SELECT EP.TIPO FROM TALVO_FIN.ESPECIE_COBRANCA EP WHERE EP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA),
                     (SELECT MAX(ET.TIPO) FROM TALVO_FIN.TITULO_RECEBER T
                        JOIN TALVO_FIN.ESPECIE_COBRANCA ET ON ET.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
                       WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)) = 'CA'
            THEN 'S' ELSE 'N' END DUPLICATA,
       NS.SEQUENCIAL_NOTA_SAIDA
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
 WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 7)
 ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC
)SQL";

// A COUNT without GROUP BY returns exactly one row, even when nothing matches, so the handler
// reads QUANTIDADE without testing for an empty result.
constexpr const char* kSqlVerificaMarchant = R"SQL(
SELECT COUNT(*) QUANTIDADE FROM TALVO_VEN.PEDIDO P
  JOIN TALVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND RP.ID_TIPO_COMISSAO = 3
)SQL";

// Only occurrences with option 'C' whose voucher is not used yet qualify; a null flag counts as
// unused. The outgoing invoice is found through the order and is optional, so an order with two
// outgoing invoices yields two vouchers and one with none still yields one, with those fields
// null.
constexpr const char* kSqlVoucher = R"SQL(
SELECT B.ID_BOLETIM_OCORRENCIA_DEV, NF.NUMERO_DOCUMENTO NUMERO_NOTA_ENTRADA, NF.SERIE_DOCUMENTO SERIE_NOTA_ENTRADA,
       NF.VALOR_TOTAL VALOR_NOTA_ENTRADA, NS.NOTA_SAIDA NUMERO_NOTA_SAIDA, NS.SERIE SERIE_NOTA_SAIDA
  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = B.ID_NOTA_FISCAL_ENTRADA
  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO
 WHERE B.ID_NOTA_FISCAL_ENTRADA = :ID_NOTA_FISCAL AND B.OPCAO_DEVOLUCAO = 'C' AND NVL(B.VOUCHER_UTILIZADO, 0) = 0
)SQL";

// The invoices of the load lists' clients that left the company's number of
// days ago or more without a stub, for companies that ask for the list.
constexpr const char* kSqlRelatorio = R"SQL(
SELECT C.RAZAO_SOCIAL CLIENTE, NS.DATA_EMISSAO, NS.NOTA_SAIDA, NS.DATA_SAIDA, NS.VALOR_TOTAL
  FROM TALVO_MAT.NOTA_SAIDA NS
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  JOIN TALVO_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
 WHERE NS.CODIGO_EMPRESA IN (SELECT EU.CODIGO_EMPRESA FROM TALVO.EMPRESA_USUARIO EU WHERE EU.USERNAME = USER)
   AND NS.CODIGO_CLIENTE IN (SELECT NC.CODIGO_CLIENTE FROM TALVO_MAT.NOTA_SAIDA NC
                              WHERE NC.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 14))
   AND NVL(PV.IMPRIME_CANHOTO_PENDENTE_FAT, 0) = 1
   AND NS.DATA_SAIDA <= SYSDATE - NVL(PV.CANHOTO_PENDENTE_DIAS, 0)
   AND NVL(NS.SITUACAO, ' ') <> 'C'
   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_CANHOTO CA WHERE CA.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)
 ORDER BY C.RAZAO_SOCIAL, NS.DATA_EMISSAO, NS.NOTA_SAIDA
)SQL";

// The inner join to CONTROLE_PALLET means an order without a pallet record produces no voucher at
// all. NVL on SITUACAO is needed because comparing null with 'C' would drop the row. The invoice's
// own carrier wins over that of the outgoing invoice. NOME_EMPRESA repeats the company name
// without the code, because the declaration text is cut from it.
constexpr const char* kSqlValePallet = R"SQL(
SELECT NF.NUMERO_DOCUMENTO, C.CGC CNPJ_CLIENTE, C.RAZAO_SOCIAL CLIENTE, C.CIDADE || ' - ' || C.UF CIDADE_CLIENTE,
       C.FONE FONE_CLIENTE, NS.SEQUENCIAL_ROMANEIO, E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA,
       E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE || ' - ' || E.UF CIDADE_EMPRESA, T.RAZAO_SOCIAL TRANSPORTADORA,
       NS.DATA_SAIDA, CP.QUANTIDADE, USER USUARIO
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.CONTROLE_PALLET CP ON CP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NVL(NF.SEQUENCIAL_TRANSPORTADORA, NS.SEQUENCIAL_TRANSPORTADORA)
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND NVL(NF.SITUACAO, ' ') <> 'C'
)SQL";

// Opens a preview of the report.
void Visualiza(report::Relatorio& r) {
  auto* preview = ui::Form::Create<TF_Preview>(&LibraryApplication());
  // Frees the form on leaving the scope, also when Execute throws.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{preview};
  preview->Execute(r);
}

// A report over the rows of an open query, previewed when it has rows.
void VisualizaConsulta(const report::Modelo& modelo, const std::string& dados, db::Query& q, const QImage* logo) {
  // An empty query opens no window, which lets the handler call this for documents that often do
  // not exist for the selection.
  if (q.IsEmpty()) return;
  // Declared before the report so that it is destroyed after it: the report is given this source
  // and must not outlive it.
  report::FonteDataSet fonte(q);
  report::Relatorio r(modelo);
  // The name has to equal the "dados" entry of the model, as with "voucher" and "pendentes".
  r.dados.Tabela(dados, fonte);
  if (logo) r.dados.Imagem("logotipo", *logo);
  Visualiza(r);
}

}  // namespace

// The query text has internal linkage; this function is the way for other units to reach it.
const char* documentos::SqlDocumentosFinanceiros() { return kSqlDocumentosFinanceiros; }

// Tells whether every collection type and account behind the selected invoices may print its
// slips. Scratch key 7 must already hold the invoice ids, as the click handler arranges. One
// rejected pair makes the whole answer false, so slips are shown for all the invoices or for none.
bool TF_eDoc_Frame::BoletosHomologadosNotas() {
  db::Query q(&DataModule_Library->Database1);
  // The correspondent account, when present, replaces the title's own, both in the id and in the
  // join. The text checked is number, dash and digit: 12345 and 6 give "12345-6". When the account
  // is not found, Oracle treats the nulls as empty text and leaves just "-".
  q.SQL().SetText(
      "SELECT DISTINCT T.ID_ESPECIE_COBRANCA, "
      "NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE) SEQUENCIAL_CONTA_CORRENTE, "
      "T.SUPPLIER_CODIGO_AUTORIZACAO, CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA "
      "FROM TALVO_FIN.TITULO_RECEBER T "
      "JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA "
      "LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC "
      "  ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE) "
      "WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 7)");
  q.Open();
  // No titles means nothing to print, so the answer is false; without this test the loop would run
  // zero times and report true.
  if (q.IsEmpty()) return false;
  for (; !q.Eof(); q.Next()) {
    // Titles that carry a supplier authorisation code skip the account check. If all of them do,
    // the result is true.
    if (!q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO").IsNull()) continue;
    if (!BoletoHomologado(q.FieldByName("CONTA").AsString(), true, q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(),
                          q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat()))
      return false;
  }
  return true;
}

// Chooses by remittance type between registering slips and printing. Printing runs in a fixed
// order: duplicatas, slips and return voucher under the scratch keys and with the controls
// disabled, then the pending stubs and, on the native screen, the pallet voucher once everything
// has been released.
void TF_eDoc_Frame::btnDocumentosClick(ui::Component*) {
  // The remittance type of the default account of the page's first title; only the native
  // screen knows the registration service's own accounts ("PG").
  db::Query* selecao = selecionarNFe();
  const std::string remessa = TipoRemessaContaPadrao();
  // On a screen other than the native one, "PG" fails this test and then also the "SM" test below,
  // so the click ends without doing anything.
  if (remessa == "PM" || remessa == "PA" || (remessa == "PG" && dynamic_cast<TF_eDoc_Nativo*>(this) != nullptr)) {
    RegistraBoletosPlugBoleto();
    return;
  }
  if (remessa != "SM") return;

  const db::Value pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
  // Decided once and captured by the lambda, so that the controls are enabled again through the
  // same method that disabled them. A null setting selects HabilitaBotoes.
  const bool painelImpressao = !pais.IsNull() && pais.AsInteger() == 5860;
  auto habilita = [&](bool h) {
    if (painelImpressao) habilitaControlesImpressao(h, false);
    else HabilitaBotoes(h, false);
  };
  // Leaves before the controls are disabled and the keys are filled, so this path has nothing to
  // undo.
  if (PaginaCTeAtiva() || PaginaMDFeAtiva()) {
    documentoscte::DocumentosCTe(*this);
    return;
  }
  std::unique_ptr<documentos::BoletosNotas> boletos;
  // Common ending for success, abort and error. Any exit added after habilita(false) has to go
  // through it; otherwise the controls stay disabled and the scratch rows remain for the next
  // query that reads those keys.
  auto encerra = [&] {
    LimpaClausulaIn(7);
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    boletos.reset();
    habilita(true);
  };
  habilita(false);
  try {
    // Rows left under the key by an earlier use would add their invoices to this selection, so it
    // is emptied before being filled. Both the classification query and BoletosHomologadosNotas
    // read it.
    LimpaClausulaIn(7);
    for (selecao->First(); !selecao->Eof(); selecao->Next())
      InsereClausulaIn(7, TVariant::Float(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat()));
    db::Query financeiros(&DataModule_Library->Database1);
    financeiros.SQL().SetText(kSqlDocumentosFinanceiros);
    financeiros.Open();
    if (!financeiros.IsEmpty()) {
      const std::string ramo = RamoAtividadeEmpresa(financeiros.FieldByName("CODIGO_EMPRESA").AsFloat());
      // The query for duplicatas is chosen once for the whole selection, from the first row.
      // Outside the two branches named here the title query restricted to 'CA' is used.
      if (ramo != "FRIG" && ramo != "SOAP") {
        sql_impressao_duplicata = documentos::kSqlImpressaoDuplicata;
      } else if (financeiros.FieldByName("MARCHANT").AsInteger() > 0 ||
                 financeiros.FieldByName("DISTRIBUIR").AsString() == "C") {
        // This test comes before the load list check below, so a selection that meets both
        // conditions uses the "-1" numbering.
        sql_impressao_duplicata = documentos::kSqlDuplicataMarchant;
      } else {
        // Provisional choice: it stands unless the load list has an order whose representative
        // matches kSqlVerificaMarchant, in which case the query without titles replaces it.
        sql_impressao_duplicata = documentos::kSqlImpressaoDuplicataMetodoC;
        db::Query marchant(&DataModule_Library->Database1);
        marchant.SQL().SetText(kSqlVerificaMarchant);
        marchant.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(financeiros.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        marchant.Open();
        if (marchant.FieldByName("QUANTIDADE").AsInteger() > 0) sql_impressao_duplicata = documentos::kSqlDuplicataSemTitulo;
      }
    }
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, notasBoleto = false;
    for (financeiros.First(); !financeiros.Eof(); financeiros.Next()) {
      const bool d = financeiros.FieldByName("DUPLICATA").AsString() == "S";
      // Each row goes to exactly one key, 8 for duplicatas and 9 for slips, and sets the matching
      // flag. Rows S, N, S put two invoices in key 8 and one in key 9, with both flags true, so
      // both documents are handled in the same click.
      InsereClausulaIn(d ? 8 : 9, TVariant::Float(financeiros.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat()));
      (d ? duplicatas : notasBoleto) = true;
    }
    // The loop left the cursor past the last row, so it is moved back before the company is read.
    // With no rows there is no company to read and the screen's own is used.
    financeiros.First();
    boletos = documentos::CriaBoletos(this, financeiros.IsEmpty() ? EmpresaTela()
                                                                   : financeiros.FieldByName("CODIGO_EMPRESA").AsFloat());
    if (duplicatas) {
      const db::Value v = LeConfiguracao("imprime_duplicata");
      // A null or blank setting skips the duplicatas without a message, and the slips are still
      // handled.
      const std::string layout = v.IsNull() ? std::string() : Maiusculas(v.AsString());
      if (!layout.empty()) {
        if (!documentos::LayoutDuplicataHomologado(layout)) {
          Aviso("Layout de Duplicata (" + layout +
                ") não homologado para o eDoc! Verifique os parametros de configuração do sistema.");
          // The user has already been told why, so the abort is caught silently below. It ends the
          // whole click: slips, voucher, pending stubs and pallet voucher are not reached.
          ui::Abort();
        }
        if (layout == "PADRAO") {
          if (boletos) boletos->VisualizaDuplicatas();
          else FuncaoNaoDisponivel("Duplicatas");
        } else {
          // The library's export of that name (its exports are in lower case) with the screen's form variable.
          const ExportacaoImpressao* e =
              ExportacaoImpressaoDisponivel(QString::fromStdString(layout).toLower().toStdString(),
                                            TipoImpressao::DuplicataEdoc);
          // Unlike a layout outside the list, a missing export only shows an error; the flow goes
          // on to the slips and the voucher.
          if (!e) {
            ui::MessageDlg("Não foi possível executar a impressão da(s) duplicata(s)!", ui::mtError, ui::mbOK);
          } else {
            // The export receives the address of a variable holding the form pointer, not the
            // pointer itself, so a named local is needed. It lives only until the end of this
            // block.
            TF_eDoc_Frame* self = this;
            e->um(&self);
          }
        }
      }
    }
    // The loop that filled key 7 left the selection at its end, so it is rewound before the check.
    selecao->First();
    edocimpressao::verificaSelecaoAutorizada(*selecao);
    // Settled titles are tested first and only produce a warning. When the titles are open but
    // BoletosHomologadosNotas says no, the slips are skipped without a message.
    if (notasBoleto) {
      if (TitulosNotasBaixados())
        Aviso("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no programa de "
              "Títulos a Receber.");
      else if (BoletosHomologadosNotas()) {
        if (boletos) boletos->VisualizaBoletos();
        else FuncaoNaoDisponivel("Boletos");
      }
    }
    // The return voucher of the selection's last invoice.
    selecao->Last();
    db::Query voucher(&DataModule_Library->Database1);
    voucher.SQL().SetText(kSqlVoucher);
    // The cursor was just moved to the last row, so a selection of several invoices gets at most
    // the voucher of that one.
    voucher.ParamByName("ID_NOTA_FISCAL").SetAsFloat(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat());
    voucher.Open();
    VisualizaConsulta(documentos::ModeloVoucher(), "voucher", voucher, logosConferencia.LogoDaImagem(7));
  } catch (const ui::EAbort&) {
    // Returning here also skips the two documents after this block; an abort cancels the rest of
    // the click.
    encerra();
    return;
  } catch (...) {
    // Any other error is passed on, but only after the keys are cleared and the controls enabled
    // again.
    encerra();
    throw;
  }
  // The documents below do not depend on keys 7 to 9: the pending stubs read key 14 and the pallet
  // voucher takes the invoice id as a parameter. The screen can therefore be released before them.
  encerra();
  // This list is an extra, so a failure is only written to the log and the pallet voucher still
  // gets its turn.
  try {
    db::Query pendentes(&DataModule_Library->Database1);
    pendentes.SQL().SetText(kSqlRelatorio);
    pendentes.Open();
    VisualizaConsulta(documentos::ModeloCanhotosPendentes(), "pendentes", pendentes, logosConferencia.LogoDaImagem(3));
  } catch (const std::exception& e) {
    exibirLog(std::string("Relatório de canhotos pendentes: ") + e.what(), clLogPreto);
  }
  if (dynamic_cast<TF_eDoc_Nativo*>(this)) {
    try {
      // Like the return voucher, this covers only the last selected invoice. The position is set
      // again here so that the step does not rely on where earlier calls left the cursor.
      selecao->Last();
      db::Query pallet(&DataModule_Library->Database1);
      pallet.SQL().SetText(kSqlValePallet);
      pallet.ParamByName("ID_NOTA_FISCAL").SetAsFloat(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat());
      pallet.Open();
      if (pallet.IsEmpty()) return;
      using report::CampoFonte;
      using report::TipoCampo;
      // Built in memory because each pallet record has to appear four times. The column names are
      // those used by kModeloValePallet, and the values added below go in by position, so a new
      // column must take the same place in both lists.
      report::TabelaMemoria vias({{"CHAVE", TipoCampo::Inteiro}, {"VIA"}, {"EMPRESA"}, {"CIDADE_EMPRESA"},
                                  {"CLIENTE"}, {"CNPJ_CLIENTE"}, {"CIDADE_CLIENTE"}, {"FONE_CLIENTE"},
                                  {"SEQUENCIAL_ROMANEIO"}, {"NUMERO_DOCUMENTO"}, {"DATA_EMBARQUE"}, {"USUARIO"},
                                  {"TRANSPORTADORA"}, {"QUANTIDADE"}, {"DECLARACAO"}, {"AVISO"}});
      // Runs on across all records and never restarts: the first uses 1 to 4, the second 5 to 8. A
      // repeated value in neighbouring rows would merge two copies into one group and upset the
      // two per page.
      int chave = 0;
      for (; !pallet.Eof(); pallet.Next()) {
        const std::string empresa = pallet.FieldByName("NOME_EMPRESA").AsString();
        // Only the first word of the company name goes into the declaration, cut just after the
        // blank. In "Alfa Beta" the blank is at index 4, so five characters are taken; a name
        // without a blank is used whole.
        const size_t branco = empresa.find(' ');
        const std::string declaracao =
            "Declaro que recebi do fornecedor " + (branco == std::string::npos ? empresa : empresa.substr(0, branco + 1)) +
            " a quantidade de paletes aqui informada e que me comprometo a devolvê-los mediante a apresentação deste "
            "Vale Pelete assinado e carimbado por nós.** E que somente assinarei este documento no caso de receber e "
            "ficar em posse dos paletes aqui descarregados na data da descarga. Caso tenhamos Vale Palete próprio, este "
            "não perde a validade desde que assinado e carimbado por nós.";
        const std::string aviso =
            "É dever do transportador entregar este VALE PELETE devidamente assinado e carimbado pelo responsável do "
            "Recebimento do Cliente ficando este ciente que, caso os mesmo não devolva, devolva faltando assinatura, "
            "carimbo do cliente ou o vale próprio do cliente anexado a este, que a quantidade de paletes descritas aqui "
            "será cobrada a indenização no valor de Paletes Novos. O prazo máximo para Devolução do VALE PALETE é de 35 "
            "dias após o embarque.";
        // Captures the query by reference and reads its current row, so it must be called before
        // the loop moves on.
        auto texto = [&](const char* c) { return db::Value(pallet.FieldByName(c).AsString()); };
        // The order of this list is the print order: with two copies to a page, the customer's two
        // share one and the carrier's two the next.
        for (const char* via : {"1º Via: Cliente", "2º Via: Cliente", "1º Via: Transportadora", "2º Via: Transportadora"})
          vias.Adiciona(std::vector<db::Value>{db::Value(++chave), db::Value(std::string(via)), texto("EMPRESA"), texto("CIDADE_EMPRESA"),
                         texto("CLIENTE"), texto("CNPJ_CLIENTE"), texto("CIDADE_CLIENTE"), texto("FONE_CLIENTE"),
                         texto("SEQUENCIAL_ROMANEIO"), texto("NUMERO_DOCUMENTO"),
                         db::Value(pallet.FieldByName("DATA_SAIDA").IsNull()
                                       ? std::string()
                                       : db::FormatDateTime("dd/mm/yyyy", pallet.FieldByName("DATA_SAIDA").AsDateTime())),
                         texto("USUARIO"), texto("TRANSPORTADORA"), texto("QUANTIDADE"), db::Value(declaracao),
                         db::Value(aviso)});
      }
      report::Relatorio r(documentos::ModeloValePallet());
      r.dados.Tabela("pallet", vias);
      Visualiza(r);
    } catch (const std::exception& e) {
      // The other documents are already done at this point, so an error here goes to the log
      // instead of interrupting the user.
      exibirLog(std::string("Vale pallet: ") + e.what(), clLogPreto);
    }
  }
}
