/*
 * Prints customer returns on a matrix-printer invoice form: the screen's choice goes in, one
 * composed form per return comes out, and the number used is written back. A set of query options
 * decides which columns and joins the SQL texts contain, so one set of builders serves several
 * form layouts. Imprime opens the query of returns and hands it to the shared print run with a
 * callback, which settles the number, lets the layout compose the form and gives back the database
 * update to carry out. The object being composed shares that query and its current row, and opens
 * the detail queries from it on demand. A reprint keeps its number and writes nothing.
 */
#include "printing/U_ImpressaoNotaDevolucao.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/TelaDevolucaoNotaSaida.h"
#include "printing/U_ImpressaoNotaSaida.h"

namespace nota_devolucao {

namespace {

// The program mark goes right after SELECT, with its own blank only when there is one, so callers
// must continue directly with the column list.
std::string Select(const Consultas& c) { return "SELECT " + (c.marcaPrograma.empty() ? "" : c.marcaPrograma + " "); }

// Pasted between string literals as the argument of the database functions, which work from the
// entry invoice's key; it needs the alias NE in the FROM clause.
#define ENTRADA "NE.SEQUENCIAL_NOTA_ENTRADA"

// The client's document and address; the property chosen on the screen (bound
// by its id) replaces them, its producer registration the client's, a missing
// value printing "0"; a foreign client (state "EX") has no number,
// registration, postal code or state.
std::string EnderecoPropriedadeDaTela(bool clienteProprio) {
  // The property is tested by its id, not column by column: once one is joined, its gaps print "0"
  // and are never filled with the client's data. The document does not follow the property. With
  // METODO_C it comes from the entity, stripped of punctuation ('12.345.678/0001-90' gives
  // '12345678000190'), otherwise from the client. The clienteProprio variant skips that choice and
  // the foreign test, because SqlNota then leaves out the EN join.
  return std::string(clienteProprio
                         ? " CL.CGC CGC_CLIENTE,"
                         : " CASE WHEN (SELECT MAX(K.CALCULO_FATURAMENTO) FROM TALVO.CONFIG_TALVO K) = 'METODO_C'"
                           "      THEN DECODE(EN.UF, 'EX', NULL, REPLACE(REPLACE(REPLACE(EN.CPF_CNPJ, '.', ''), '-', ''), '/', ''))"
                           "      ELSE DECODE(CL.UF, 'EX', NULL, CL.CGC) END CGC_CLIENTE,") +
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.ENDERECO, '0')"
         "      ELSE CL.ENDERECO || ' ' || CL.NUMERO END ENDERECO_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.BAIRRO, '0') ELSE CL.BAIRRO END BAIRRO_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.CIDADE, '0') ELSE CL.CIDADE END CIDADE_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.INSCRICAO_PRODUTOR, '0')"
         "      ELSE DECODE(CL.UF, 'EX', NULL, CL.INSCRICAO_ESTADUAL) END INSCRICAO_ESTADUAL_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.CEP, '0')"
         "      ELSE DECODE(CL.UF, 'EX', NULL, CL.CEP) END CEP_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.UF, '0')"
         "      ELSE DECODE(CL.UF, 'EX', NULL, CL.UF) END UF_CLIENTE,";
}

// Bralmira's: each value of the entry invoice's own rural property, else the
// client's; the property's company number, printed as stored.
std::string EnderecoPropriedadeDaEntrada() {
  // Here each column falls back by itself, so a property with an address but no district prints
  // its own address beside the client's district. The foreign test looks at the client's state and
  // comes first: for 'EX' the registration, postal code and state stay empty even if the property
  // has them.
  return " NVL(PR.CNPJ, CL.CGC) CGC_CLIENTE,"
         " NVL(PR.ENDERECO, CL.ENDERECO || ' ' || CL.NUMERO) ENDERECO_CLIENTE,"
         " NVL(PR.BAIRRO, CL.BAIRRO) BAIRRO_CLIENTE, NVL(PR.CIDADE, CL.CIDADE) CIDADE_CLIENTE,"
         " DECODE(CL.UF, 'EX', NULL, NVL(PR.INSCRICAO_ESTADUAL, CL.INSCRICAO_ESTADUAL)) INSCRICAO_ESTADUAL_CLIENTE,"
         " DECODE(CL.UF, 'EX', NULL, NVL(PR.CEP, CL.CEP)) CEP_CLIENTE,"
         " DECODE(CL.UF, 'EX', NULL, NVL(PR.UF, CL.UF)) UF_CLIENTE,";
}

}  // namespace

// Builds the driving query, one row per return listed in CLAUSULA_IN under key 0, which must be
// filled before the query opens. The variants keep the same column aliases, so a layout reads
// FONE_CLIENTE or CGC_CLIENTE without knowing the source. The entry invoice, the client and,
// unless clienteProprio, the entity are inner joins: a return lacking one of them drops out of the
// run. Carrier, nature, client type and property are outer joins and may leave their columns null.
std::string SqlNota(const Consultas& c) {
  // The property chosen on the screen (bound by its id) replaces the
  // client's address, its producer registration the client's, a missing value
  // printing "0"; a foreign client (state "EX") has no number, registration,
  // postal code or state.
  return Select(c) +
         "D.ID_DEVOLUCAO_CLIENTE, D.SITUACAO SITUACAO_DEVOLUCAO, D.OBSERVACAO, D.NUMERO_NOTA_ENTRADA,"
         " NE.SEQUENCIAL_NOTA_ENTRADA, NE.SITUACAO, NE.NOTA_ENTRADA, NE.CODIGO_EMPRESA, NE.CODIGO_FORNECEDOR,"
         " NE.ESPECIE, NE.SERIE, NE.DATA_ENTRADA, NE.DATA_EMISSAO, NE.DESCONTOS DESCONTO, NE.SEQUENCIAL_LANCAMENTO," +
         std::string(c.observacaoDevolucao ? " D.OBSERVACAO OBSERVACOES," : " NE.OBSERVACOES,") +
         std::string(c.horaEntrada ? " TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_ENTRADA," : "") + " NE.TOTAL_PRODUTOS,"
         " NE.VALOR_TOTAL, NE.FRETE, NVL(NE.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS, NE.ESPECIE_VOLUMES,"
         " NE.PESO_BRUTO, NE.PESO_LIQUIDO," +
         std::string(c.volumesZero ? " 0 QUANTIDADE_VOLUMES,"
                                   : " (SELECT SUM(DCI.QUANTIDADE) FROM TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM DCI"
                                     "    JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN"
                                     "      ON DCN.ID_DEVOLUCAO_CLIENTE_NOTA = DCI.ID_DEVOLUCAO_CLIENTE_NOTA"
                                     "   WHERE DCN.ID_DEVOLUCAO_CLIENTE = D.ID_DEVOLUCAO_CLIENTE) QUANTIDADE_VOLUMES,") +
         " DECODE(NE.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE," +
         std::string(c.clienteProprio ? " CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"
                                      : " EN.CODIGO_ENTIDADE || ' - ' || EN.NOME RAZAO_SOCIAL_CLIENTE,") +
         " CL.TIPO_PESSOA," +
         std::string(c.propriedadeDaEntrada ? " NVL(PR.TELEFONE, CL.FONE) FONE_CLIENTE," : " CL.FONE FONE_CLIENTE,") +
         " CL.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, CL.SEQUENCIAL_MODELO_ROTULO, CL.SEQUENCIAL_REGIAO_VENDA, CL.NOME_FANTAZIA,"
         " CL.E_MAIL, CL.FAX FAX_CLIENTE, CL.CEP_COBRANCA, CL.CIDADE_COBRANCA, CL.CAIXA_POSTAL, CL.ENDERECO_COBRANCA,"
         " CL.BAIRRO_COBRANCA, CL.UF_COBRANCA, CL.E_MAIL_COBRANCA, CL.FONE_COBRANCA, CL.FAX_COBRANCA,"
         " CL.CAIXA_POSTAL_COBRANCA, CL.CGC_MATRIZ, CL.CODIGO_CONTA_CONTABIL, CL.SUFRAMA, CL.LIMITE_CREDITO,"
         " CL.ID_ENTIDADE, CL.PONTO_REFERENCIA, TC.DESCRICAO RAMO_ATIVIDADE," +
         (c.propriedadeDaEntrada ? EnderecoPropriedadeDaEntrada() : EnderecoPropriedadeDaTela(c.clienteProprio)) +
         " T.SEQUENCIAL_TRANSPORTADORA, NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,"
         " T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.BAIRRO BAIRRO_TRANSPORTADORA,"
         " T.CIDADE CIDADE_TRANSPORTADORA, T.CEP CEP_TRANSPORTADORA,"
         " T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"
         " T.TELEFONE FONE_TRANSPORTADORA, T.FAX FAX_TRANSPORTADORA, T.PLACA_VEICULO," +
         std::string(c.tipoPessoaTransportadora ? " ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP," : "") +
         " TALVO_MAT.F_NATUREZA_OPERACAO(" ENTRADA ") CODIGO_NATUREZA_OPERACAO,"
         " NO.NOME DESCRICAO_NATUREZA_OPERACAO, TALVO_MAT.F_ALIQUOTA_ICMS(" ENTRADA ") ALIQUOTA_ICMS,"
         " TALVO_MAT.F_BASE_ICMS(" ENTRADA ") BASE_ICMS, TALVO_MAT.F_VALOR_ICMS(" ENTRADA ") IMPOSTO_ICMS,"
         " TALVO_MAT.F_VALOR_IPI(" ENTRADA ") VALOR_TOTAL_IPI" +
         (c.substituicao ? ", TALVO_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(" ENTRADA ") BASE_ICMS_SUBSTITUICAO,"
                           " TALVO_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(" ENTRADA ") IMPOSTO_ICMS_SUBSTITUICAO"
                         : "") +
         "  FROM TALVO_VEN.DEVOLUCAO_CLIENTE D"
         "  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"
         + (c.clienteProprio ? "" : "  JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CL.ID_ENTIDADE") +
         "  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE"
         "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NE.SEQUENCIAL_TRANSPORTADORA" +
         std::string(c.tipoPessoaTransportadora ? "  LEFT JOIN TALVO_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA"
                                                  "    ON ENTIDADE_TRANSPORTADORA.ID_ENTIDADE = T.ID_ENTIDADE"
                                                : "") +
         "  LEFT JOIN TALVO_MAT.NATUREZA_OPERACAO NO"
         "    ON TRIM(NO.CODIGO_NATUREZA_OPERACAO) = TALVO_MAT.NATUREZA_DEVOLUCAO(" ENTRADA ")" +
         (c.propriedadeDaEntrada
              ? std::string("  LEFT JOIN TALVO_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL")
              : "  LEFT JOIN TALVO_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = :propriedade") +
         " WHERE D.ID_DEVOLUCAO_CLIENTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)" +
         (c.propriedadeDaEntrada ? " ORDER BY NE.NOTA_ENTRADA, D.ID_DEVOLUCAO_CLIENTE" : " ORDER BY D.ID_DEVOLUCAO_CLIENTE");
}

// The MIN subqueries keep the outer joins from multiplying rows: a product sold on two lines of
// the invoice would otherwise list its returned item twice. The total follows the unit: with 2
// pieces weighing 50 in all at 3.00, a 'KG' product totals 150.00 and any other 6.00.
std::string SqlItens(const Consultas& c) {
  // Each returned item once: matched to the first line of its product on the
  // returned invoice and to the first ICMS-group row of its product for the
  // client's region and the invoice's category (empty columns without one).
  std::string sql =
      Select(c) +
      "X.* FROM (SELECT DCI.ID_DEVOLUCAO_CLIENTE_ITEM, DCI.ID_DEVOLUCAO_CLIENTE_NOTA, P.SEQUENCIAL_PRODUTO,"
      " P.CODIGO_PRODUTO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) DESCRICAO_PRODUTO, DCI.QUANTIDADE,"
      " DCI.VALOR_UNITARIO, DCI.PESO,"
      " DECODE(P.UNIDADE_MEDIDA, 'KG', DCI.PESO * DCI.VALOR_UNITARIO, DCI.QUANTIDADE * DCI.VALOR_UNITARIO)"
      " VALOR_TOTAL_PRODUTO,"
      " P.UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA, CF.CODIGO_NCM CLASSIFICACAO_FISCAL, IG.CODIGO_SITUACAO_TRIBUTARIA,"
      " IG.OBSERVACAO, IG.ALIQUOTA_ICMS, ISP.DESCONTO, ISP.ALIQUOTA_IPI, ISP.VALOR_IPI, NS.NOTA_SAIDA,"
      " 0 VALOR_DESCONTO, NULL TIPO_DESCONTO, NULL PERCENTUAL_DESCONTO, 0 ORDEM,"
      " DCI.CODIGO_ALMOXARIFADO, DCI.SEQUENCIAL_CONTA_CORRENTE, DCI.SEQUENCIAL_CONTA_CORRENTE_CANC"
      "  FROM TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM DCI"
      "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.ID_DEVOLUCAO_CLIENTE_NOTA = DCI.ID_DEVOLUCAO_CLIENTE_NOTA"
      "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DCI.SEQUENCIAL_PRODUTO"
      "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
      "  LEFT JOIN TALVO_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
      "  LEFT JOIN TALVO_MAT.ESTADO ES ON ES.UF = C2.UF"
      "  LEFT JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.ID_ITEM_SAIDA_PRODUTO ="
      "       (SELECT MIN(I.ID_ITEM_SAIDA_PRODUTO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "         WHERE I.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA AND I.SEQUENCIAL_PRODUTO = DCI.SEQUENCIAL_PRODUTO)"
      "  LEFT JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_ITEM_GRUPO_ICMS ="
      "       (SELECT MIN(G.ID_ITEM_GRUPO_ICMS) FROM TALVO_VEN.ITEM_GRUPO_ICMS G"
      "         WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
      "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO)"
      " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE";
  // Adds the discounts of the returned invoices as rows of their own, with ORDEM 1 and zero
  // quantities. A UNION matches by position, so a column added to the item half needs its
  // counterpart here. NVL keeps discounts without a type, since a null compared with 'ES' would
  // drop the row. The parameter bears the same name as in the first half, because Abre assigns it
  // once by name.
  if (c.descontos)
    sql +=
        " UNION ALL"
        " SELECT NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
        " NSD.VALOR, NSD.TIPO_DESCONTO, NSD.PERCENTUAL, 1, NULL, NULL, NULL"
        "  FROM TALVO_MAT.NOTA_SAIDA_DESCONTO NSD"
        "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.SEQUENCIAL_NOTA_SAIDA = NSD.SEQUENCIAL_NOTA_SAIDA"
        " WHERE NVL(NSD.TIPO_DESCONTO, ' ') <> 'ES' AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE";
  // ORDEM leads in both orders so that discounts follow the last item; the item id settles the
  // order of lines with the same product code.
  return sql + (c.itensPorIdentificador ? ") X ORDER BY X.ORDEM, X.ID_DEVOLUCAO_CLIENTE_ITEM, X.DESCRICAO_PRODUTO"
                                        : ") X ORDER BY X.ORDEM, X.CODIGO_PRODUTO, X.ID_DEVOLUCAO_CLIENTE_ITEM");
}

// The outgoing invoices being returned, one row for each link between return and invoice, in the
// order of the link ids. EmpresaDevolucaoAtual sorts the same way, so its company is that of the
// first invoice listed here.
std::string SqlReferenciadas(const Consultas& c) {
  return Select(c) +
         "NS.NOTA_SAIDA, NS.DATA_EMISSAO"
         "  FROM TALVO_MAT.NOTA_SAIDA NS"
         "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
         " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE"
         " ORDER BY DCN.ID_DEVOLUCAO_CLIENTE_NOTA";
}

// Keyed by the entry invoice, unlike the other detail queries. DISTINCT works on the shortened
// remark too: rows with equal nature, base, rate and tax whose remarks differ only after the 20th
// character come out as one.
std::string SqlTributacao(const Consultas& c) {
  return Select(c) +
         "DISTINCT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, SUBSTR(OBSERVACOES, 1, 20) OBSERVACAO"
         "  FROM TALVO_MAT.TRIBUTACAO_ENTRADA"
         " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 3"
         " ORDER BY CODIGO_NATUREZA_OPERACAO, BASE_CALCULO";
}

#undef ENTRADA

// Sets the text and then the parameter, which exists only when the property comes from the screen.
// An id that matches no property leaves the outer join empty, and the client's own address prints.
void PreparaNota(db::Query& q, const Consultas& c, double propriedade) {
  q.SQL().SetText(SqlNota(c));
  if (!c.propriedadeDaEntrada) q.ParamByName("propriedade").SetAsFloat(propriedade);
}

// Makes the caption of a discount row from SqlItens: type 'PR' with 2.5 gives "DESCONTO
// PROMOCIONAL.....:  2.50%". Another type, or none, gets no words before the percentage. FindField
// is used because the columns may be absent as well as null.
std::string RotuloDesconto(const db::Query& i) {
  const db::Field* t = i.FindField("TIPO_DESCONTO");
  const std::string tipo = t && !t->IsNull() ? t->AsString() : std::string();
  std::string rotulo = tipo == "PR" ? "DESCONTO PROMOCIONAL.....:  " : tipo == "CO" ? "DESCONTO CONCEDIDO.......:  " : "";
  const db::Field* p = i.FindField("PERCENTUAL_DESCONTO");
  if (p && !p->IsNull()) {
    std::string v = db::FormatFloat("0.00", p->AsFloat());
    // The formatted number may carry a decimal comma; the form shows a point whatever the
    // separator, so "5,00" becomes "5.00".
    for (char& ch : v)
      if (ch == ',') ch = '.';
    rotulo += v;
  }
  return rotulo + "%";
}

// --- the return being composed ----------------------------------------------------------

NotaDevolucao::NotaDevolucao(print::ImpressoraMatricial& r, db::Query& n, const Consultas& c, double numero)
    : rd(r), nota(n), c_(c), numero_(numero) {}

// An absent column reads like a null one, as empty text. Layouts depend on this, since columns
// such as HORA_ENTRADA or BASE_ICMS_SUBSTITUICAO are selected only under some options.
std::string NotaDevolucao::Texto(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return c && !c->IsNull() ? c->AsString() : std::string();
}
// Absent and null both give 0; where a stored zero must be told from no value, ask Nulo first.
double NotaDevolucao::Valor(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return c && !c->IsNull() ? c->AsFloat() : 0.0;
}
// True also for a column the query does not select.
bool NotaDevolucao::Nulo(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return !c || c->IsNull();
}
// Day first with a four-digit year, or empty text when there is no date, so no placeholder date
// reaches the form.
std::string NotaDevolucao::Data(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return c && !c->IsNull() ? db::FormatDateTime("dd/mm/yyyy", c->AsDateTime()) : std::string();
}

// Padded to at least six digits: 1234 prints "001234", where NumeroInteiro gives "1234".
std::string NotaDevolucao::NumeroImpresso() const { return db::FormatFloat("000000", numero_); }
std::string NotaDevolucao::NumeroInteiro() const { return db::FormatFloat("0", numero_); }

std::string NotaDevolucao::DocumentoCliente() const {
  using nota_saida::Copia;
  // By its digits: a number stored with its punctuation is cut as the bare one.
  const std::string cgc = SomenteNumeros(Texto("CGC_CLIENTE"));
  // Type 'J' is cut as fourteen digits, 12345678000190 to 12.345.678/0001-90; any other type as
  // eleven, 12345678901 to 123.456.789-01. The type decides, not the length of the number.
  if (Texto("TIPO_PESSOA") == "J")
    return Copia(cgc, 1, 2) + "." + Copia(cgc, 3, 3) + "." + Copia(cgc, 6, 3) + "/" + Copia(cgc, 9, 4) + "-" +
           Copia(cgc, 13, 2);
  return Copia(cgc, 1, 3) + "." + Copia(cgc, 4, 3) + "." + Copia(cgc, 7, 3) + "-" + Copia(cgc, 10, 2);
}

std::string NotaDevolucao::DescricaoNatureza() const {
  return nota_saida::Copia(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40);
}

// Creates the query and sets its text on first use only, then reopens it for the key in the
// current row of nota. The name in chave serves twice, as the parameter and as the column of nota,
// so both must be spelt alike. The caller gets a reference to a query this object owns, placed on
// the first row or at the end if there are none.
db::Query& NotaDevolucao::Abre(std::unique_ptr<db::Query>& q, const std::string& sql, const char* chave) {
  if (!q) {
    q = std::make_unique<db::Query>(nota.GetDatabase());
    q->SQL().SetText(sql);
  }
  q->Close();
  q->ParamByName(chave).SetValue(nota.FieldByName(chave).Value());
  q->Open();
  q->First();
  return *q;
}

// A second call runs the query again and rewinds it; a reference kept from the first call is the
// same query and moves with it.
db::Query& NotaDevolucao::Itens() { return Abre(itens_, SqlItens(c_)); }
db::Query& NotaDevolucao::Referenciadas() { return Abre(referenciadas_, SqlReferenciadas(c_)); }
db::Query& NotaDevolucao::Tributacao() {
  // Names its key because the tax rows hang on the entry invoice, not on the return.
  return Abre(tributacao_, SqlTributacao(c_), "SEQUENCIAL_NOTA_ENTRADA");
}

void NotaDevolucao::VerificaLimite(int limite) const {
  // The limit itself is allowed: with 12, a count of 12 passes and 13 is refused. The count is the
  // public counter, so the check means something only after the layout has counted its items.
  if (contador > limite) nota_saida::Recusa("A nota possui mais itens que o permitido!");
}

// --- the run ------------------------------------------------------------------------------

TF_Devolucao_Nota_Saida* Tela(void* dono) {
  // The pointer must have been a ui::Component when it became void*, as the static_cast cannot
  // check it. The dynamic_cast then gives null for an owner that is some other component.
  return dono ? dynamic_cast<TF_Devolucao_Nota_Saida*>(static_cast<ui::Component*>(dono)) : nullptr;
}

// Finds the company through the outgoing invoices of the return current on the screen, taking the
// first by link id. Gives 0 when there is no such screen, no current return, no linked invoice or
// no company on it.
double EmpresaDevolucaoAtual(void* dono, const std::string& marcaPrograma) {
  const TF_Devolucao_Nota_Saida* tela = Tela(dono);
  const double atual = tela ? tela->DevolucaoAtual() : 0;
  if (atual == 0) return 0;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(" SELECT " + (marcaPrograma.empty() ? "" : marcaPrograma + " ") +
                  "NS.CODIGO_EMPRESA FROM TALVO_MAT.NOTA_SAIDA NS"
                  "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                  " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE"
                  " ORDER BY DCN.ID_DEVOLUCAO_CLIENTE_NOTA");
  q.ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(atual);
  q.Open();
  // The value is taken before Close, while the row is still there; Eof is tested first because an
  // empty result has no field to read.
  const double empresa = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
  q.Close();
  return empresa;
}

// Marks the return printed under the number used, which a later reprint reads back, and then moves
// the company's sequence. With the sequence at 120, number 121 raises it and 118 does not; a null
// sequence takes the number. A company without a sequence row gets none, since this is an update.
void GravaDevolucaoImpressa(db::Connection& c, double devolucao, double nota, double empresa) {
  c.ExecuteWith(
      "UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I', NUMERO_NOTA_ENTRADA = :nota"
      " WHERE ID_DEVOLUCAO_CLIENTE = :devolucao",
      {{"nota", nota}, {"devolucao", devolucao}});
  // Forwards only: a return printed late under an older number leaves the sequence where it is.
  c.ExecuteWith(
      "UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota"
      " WHERE CODIGO_EMPRESA = :empresa AND (SEQUENCIA_NOTA IS NULL OR SEQUENCIA_NOTA < :nota)",
      {{"nota", nota}, {"empresa", empresa}});
}

// Both pointers come untyped: impressora must be an ImpressoraMatricial, and dono may be null or a
// component. A layout that asks for confirmation prints nothing without the screen and its dialog,
// while one that does not can run without a screen.
void Imprime(void* dono, void* impressora, const Layout& l) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  TF_Devolucao_Nota_Saida* tela = Tela(dono);
  // Nothing is read before the clerk confirms the screen's print dialog.
  if (l.confirma && !(tela && tela->PrintDialog1 && tela->PrintDialog1->Execute())) return;
  if (l.confirma && tela && tela->PrintDialog1) {
    impressao::AplicaDialogoImpressao(*tela->PrintDialog1, rd);
  }
  db::Database& banco = DataModule_Library->Database1;
  // A new number is drawn if the layout says so, or if it defers to the setting and
  // controla_formulario is present and zero. A missing setting counts as no draw, and the entry
  // invoice's stored number is used.
  bool sorteia = l.numero == Numero::Sorteado;
  if (l.numero == Numero::ControleFormulario) {
    const db::Value v = LeConfiguracao("controla_formulario");
    sorteia = !v.IsNull() && v.AsFloat() == 0;
  }
  db::Query q(&banco);
  PreparaNota(q, l.consultas, tela ? tela->id_propriedade_rural : 0);
  q.Open();
  impressao::Numeracao numeracao(banco, l.consultas.marcaPrograma);
  numeracao.saltaSeisZeros = l.saltaSeisZeros;
  numeracao.origem = l.origemNumero;
  impressao::Execucao e;
  e.pagina = l.pagina;
  e.setup = l.setup;
  // Execucao holds only a pointer, so numeracao must live until Executa returns; it stays unset
  // when no number is to be drawn.
  if (sorteia) e.numeracao = &numeracao;
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    // 'I' counts as already printed; 'C' does so only for layouts with pulaCancelada, whose
    // cancelled returns then print without drawing a number or being written back.
    const auto guardada = [&](const char* coluna) {
      const std::string situacao = q.FieldByName(coluna).AsString();
      return situacao == "I" || (l.pulaCancelada && situacao == "C");
    };
    // Guarda::Entrada looks only at the entry invoice's state, Guarda::Devolucao only at the
    // return's; any other value looks at both, and either one is enough.
    const bool reimpressao = (l.guarda != Guarda::Devolucao && guardada("SITUACAO")) ||
                             (l.guarda != Guarda::Entrada && guardada("SITUACAO_DEVOLUCAO"));
    const db::Field& guardado = q.FieldByName("NOTA_ENTRADA");
    const double empresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
    // A return printed before keeps the number it was printed under.
    double numero = guardado.IsNull() ? 0 : guardado.AsFloat();
    // Suppose the entry invoice holds 900. A return already printed under 812 prints 812 again; a
    // new one takes the next number of its company when drawing is on, else 900. A reprint with no
    // number of its own also falls back to 900, and without any stored number the form gets 0.
    // Testing reimpressao first keeps reprints from using up numbers.
    if (reimpressao && !q.FieldByName("NUMERO_NOTA_ENTRADA").IsNull())
      numero = q.FieldByName("NUMERO_NOTA_ENTRADA").AsFloat();
    else if (!reimpressao && sorteia)
      numero = numeracao.Proximo(empresa);
    NotaDevolucao n(rd, q, l.consultas, numero);
    // Composition comes before the write-back is handed over, and the layout sees the number
    // already settled.
    l.compoe(n);
    // An empty Gravacao leaves the return's state, its number and the company's sequence as they
    // are.
    if (reimpressao) return {};
    const double devolucao = q.FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat();
    // The values are captured by copy, not read from q inside the function, so the write-back does
    // not depend on where the query stands when it runs.
    return [devolucao, numero, empresa](db::Connection& c) { GravaDevolucaoImpressa(c, devolucao, numero, empresa); };
  });
  q.Close();
}

}  // namespace nota_devolucao
