// Invoices of company 1 whose document texts carry the groups an ordinary
// sale does not: an invoice discount over two duplicates, an interstate sale
// to a final consumer (the destination's share with its poverty fund), tax
// substitution with its poverty fund, an import with its declaration and
// import tax, the return of part of that import with the IPI returned, and a
// sale in boxes; and a point-of-sale coupon to an identified client with an
// address. Series 7, numbers 88101 to 88106, each note with a key of its own.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"
#include "platform/fiscal/AccessKey.h"

namespace database::demo {

namespace {

// Third field of every access key built here, for the six notes and the coupon alike. It is digits
// only and is not read from the company's registry row, so a change there does not reach the keys.
constexpr const char* kCnpjEmpresa = "11222333000181";

// The values that differ from note to note and are bound as parameters; everything else of a note
// travels as SQL text. The notes fill it by position, and the four leading ints would swap places
// without a compile error.
struct NotaDemo {
  // In these notes tipo is 0 for the import and 1 for the rest; finalidade is 4 for the return and
  // 1 for the rest.
  int id, numero, tipo, finalidade;
  const char* natureza;
  // Text rather than a number, so that "01" keeps its leading zero.
  const char* formaPagamento;
};

// Columns of an invoice every note below fills the same way.
void InsereNota(db::Connection& c, const NotaDemo& n, const std::string& aamm, double emissao,
                const std::string& colunas, const std::string& valores) {
  // The model "55" and series "7" here must stay equal to the literals in the INSERT below. The
  // numeric code is derived from the number, 88101 giving 30088101, so it always has eight digits
  // and each note gets a key of its own.
  const std::string chave = fiscal::buildAccessKey(
      {"50", aamm, kCnpjEmpresa, "55", "7", std::to_string(n.numero), "1", std::to_string(30000000 + n.numero)});
  db::Params p{{"id", n.id},     {"numero", n.numero},  {"chave", chave},
               {"emissao", emissao}, {"tipo", n.tipo}, {"fin", n.finalidade},
               {"nat", std::string(n.natureza)}, {"pgto", std::string(n.formaPagamento)}};
  // `colunas` and `valores` are spliced in unbound, after a comma: neither may be empty, both need
  // the same count in the same order, and a quote inside a text must be doubled. `colunas` may not
  // repeat a fixed column, CODIGO_PAIS_DEST included, which is why the two foreign notes change
  // their country by an UPDATE afterwards. Every note starts as 'D', with one date for both issue
  // and exit.
  c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, "
                "MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, DATA_EMISSAO, DATA_SAIDA_ENTRADA, "
                "TIPO_DOCUMENTO, FINALIDADE_EMISSAO, NATUREZA_OPERACAO, FORMA_PGTO_SEFAZ, MODALIDADE_FRETE, ESPECIE, "
                "CODIGO_PAIS_DEST, " +
                    colunas +
                    ") VALUES (:id, 1, :numero, '7', '55', 'D', 1, :chave, :emissao, :emissao, :tipo, :fin, :nat, "
                    ":pgto, 9, 'NFE', 1058, " +
                    valores + ")",
                p);
}

// Unlike InsereNota, `valores` must also supply the fixed columns: first their 14 values, from the
// item's id to CST_COFINS, then those of `colunas` in its order. Nothing is bound, so a date has
// to be an SQL expression such as TRUNC(SYSDATE) - 5.
void InsereItem(db::Connection& c, const std::string& colunas, const std::string& valores) {
  c.Execute("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
            "DESCRICAO, NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, "
            "CST_PIS, CST_COFINS, " +
            colunas + ") VALUES (" + valores + ")");
}

}  // namespace

// Ids are written out, not drawn from sequences, and only the inserts into TALVO_PDV.EMPRESA and
// TALVO_PDV.PARAMETROS look for an existing row, so this is for a single run on a database.
// Company 1 must already be in TALVO_FIS.EMPRESA: without it the address UPDATE and the copy to
// the point of sale touch no row and raise nothing. No transaction is started or committed here.
// An item's id tells its note by the tens digit: 988131 belongs to 988103.
void SeedTextGroups(db::Connection& c, const std::string& user) {
  (void)user;
  const double hoje = Hoje(c);
  // Dates count in days, so 10.0 / 24 adds ten hours; with integers the division would give 0.
  const double emissao = hoje - 1 + 10.0 / 24;
  // Year and month of yesterday, to agree with the issue date: on 1 August the notes are dated 31
  // July and their keys must carry 07, not 08.
  const std::string aamm = c.QueryValue("SELECT TO_CHAR(SYSDATE - 1, 'YYMM') FROM DUAL").AsString();

  // The issuer's address the layout asks for, where the registry left it open.
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET ENDERECO = NVL(ENDERECO, 'Rodovia BR-163, km 12'), "
            "NUMERO = NVL(NUMERO, 'SN'), BAIRRO = NVL(BAIRRO, 'Distrito Industrial'), CEP = NVL(CEP, '79002000'), "
            "CODIGO_MUNICIPIO = NVL(CODIGO_MUNICIPIO, 5002704) WHERE CODIGO_EMPRESA = 1");
  // The box rule of the invoices is this installation's.
  c.Execute("INSERT INTO TALVO.PARAMETERS (NAME) VALUES ('KXTBEEF')");

  // The notes repeat these names, documents and addresses as literals instead of reading them from
  // here, so a change has to be made in both places. CONSUMIDOR_FINAL is 1 only for the buyer of
  // the interstate sale.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, ENDERECO, CIDADE, "
            "UF, CONSUMIDOR_FINAL) VALUES "
            "(988101, 'Casa de Carnes Bom Corte Ltda', '45723174000110', '283112233', 'Rua Barão do Rio Branco', "
            "'Campo Grande', 'MS', 0), "
            "(988102, 'Ana Beatriz Moraes', '52998224725', NULL, 'Rua Augusta', 'São Paulo', 'SP', 1), "
            "(988103, 'Mercado Pantanal Ltda', '13347016000117', '283445566', 'Av. Marcelino Pires', 'Dourados', "
            "'MS', 0)");
  // The import's item refers to this row as its exporter, through ID_ENTIDADE_EXPORTADOR.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (988101, "
            "'Shandong Cold Chain Equipment Co', 'CN-91370100')");

  // An invoice discount: 2 500,00 of goods less 100,00, charged in two duplicates of 1 200,00.
  const NotaDemo desconto{988101, 88101, 1, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO", "15"};
  // The tax base is net of the discount: 2500 - 100 = 2400, and 17 % of it is 408.
  InsereNota(c, desconto, aamm, emissao,
             "SEQUENCIAL_NOTA_SAIDA, ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, LOGRADOURO_DEST, NUMERO_DEST, "
             "BAIRRO_DEST, CODIGO_MUNICIPIO_DEST, MUNICIPIO_DEST, UF_DEST, CEP_DEST, PAIS_DEST, INSCRICAO_ESTADUAL_DEST, "
             "IDENTIFICACAO_IE_DESTINATARIO, TOTAL_PRODUTOS, VALOR_DESCONTO, BASE_CALCULO_ICMS, VALOR_ICMS, VALOR_TOTAL",
             "988101, 988101, 'Casa de Carnes Bom Corte Ltda', '45723174000110', 'Rua Barão do Rio Branco', '1450', "
             "'Centro', 5002704, 'Campo Grande', 'MS', '79002150', 'BRASIL', '283112233', 1, 2500, 100, 2400, 408, "
             "2400");
  // VALOR_TOTAL stays gross, 100 kg at 25 = 2500, with the discount in a column of its own. As the
  // only item, it bears the note's whole 100.
  InsereItem(c, "VALOR_DESCONTO, MODALIDADE_ICMS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS",
             "988111, 988101, 1, '1001', 'CONTRAFILE BOVINO RESFRIADO', '02013000', '5101', 'KG', 100, 25, 2500, "
             "'000', '08', '08', 100, 3, 2400, 17, 408");
  // This row and the invoice point at each other, by SEQUENCIAL_NOTA_SAIDA there and
  // ID_NOTA_FISCAL here. The duplicates below hang on this one, not on the invoice.
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, ID_NOTA_FISCAL) "
                "VALUES (988101, 1, 88101, '7', 'NFE', :d, :d, 988101, 'F', 'A', 2500, 2400, 988101)",
                {{"d", emissao}});
  // Due 30 and 60 days after the issue, which is hoje - 1. The two values must add up to the net
  // total, 1200 + 1200 = 2400.
  c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                "SEQUENCIAL_NOTA_SAIDA, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES "
                "(988101, 1, '88101/1', 988101, 988101, :d, :v1, 1200), "
                "(988102, 1, '88101/2', 988101, 988101, :d, :v2, 1200)",
                {{"d", hoje - 1}, {"v1", hoje + 29}, {"v2", hoje + 59}});

  // Interstate to a final consumer in SP: 12 % to MS; SP's 18 % keeps 6 % and takes 2 % for its poverty fund.
  const NotaDemo difal{988102, 88102, 1, 1, "VENDA A CONSUMIDOR FINAL", "01"};
  // On a base of 500: 12 % is 60 for the origin, 18 - 12 = 6 % is 30 for the destination, and 2 %
  // is 10 for the fund. Neither of the last two is added to the total, which stays 500. The CPF is
  // punctuated here and bare digits in the client's row.
  InsereNota(c, difal, aamm, emissao,
             "ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, "
             "CODIGO_MUNICIPIO_DEST, MUNICIPIO_DEST, UF_DEST, CEP_DEST, PAIS_DEST, IDENTIFICACAO_IE_DESTINATARIO, "
             "TOTAL_PRODUTOS, BASE_CALCULO_ICMS, VALOR_ICMS, VALOR_COMBATE_POBREZA, VALOR_ICMS_INTER_UF_DESTINO, "
             "VALOR_ICMS_INTER_UF_REM, VALOR_TOTAL",
             "988102, 'Ana Beatriz Moraes', '529.982.247-25', 'Rua Augusta', '2100', 'Cerqueira César', 3550308, "
             "'São Paulo', 'SP', '01412000', 'BRASIL', 9, 500, 500, 60, 10, 30, 0, 500");
  // PERCENTUAL_ICMS_INTER_PART at 100 gives the destination the whole 30 of the difference, which
  // leaves 0 in VALOR_ICMS_INTER_UF_REM.
  InsereItem(c,
             "MODALIDADE_ICMS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, BASE_CALCULO_ICMS_UF_DESTINO, "
             "PERCENTUAL_COMBATE_POBREZA, ALIQ_ICMS_INTERNA_UF_DESTINO, ALIQUOTA_ICMS_INTER, PERCENTUAL_ICMS_INTER_PART, "
             "VALOR_COMBATE_POBREZA, VALOR_ICMS_INTER_UF_DESTINO, VALOR_ICMS_INTER_UF_REM",
             "988121, 988102, 1, '1002', 'PICANHA BOVINA MATURADA', '02013000', '6108', 'KG', 10, 50, 500, '000', "
             "'08', '08', 3, 500, 12, 60, 500, 2, 18, 12, 100, 10, 30, 0");

  // Tax substitution: 30 % margin over 1 000,00, 17 % of it (less the 170,00 of the sale) and 2 % for the fund.
  const NotaDemo st{988103, 88103, 1, 1, "VENDA DE MERCADORIA SUJEITA A ST", "01"};
  // The 77 of VALOR_ICMS_ST already holds the fund's 26: 1300 at 17 % is 221, less 170 is 51, plus
  // 26 is 77. The total is therefore 1000 + 77 = 1077; adding VALOR_FCPST again would count the
  // fund twice.
  InsereNota(c, st, aamm, emissao,
             "ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, "
             "CODIGO_MUNICIPIO_DEST, MUNICIPIO_DEST, UF_DEST, CEP_DEST, PAIS_DEST, INSCRICAO_ESTADUAL_DEST, "
             "IDENTIFICACAO_IE_DESTINATARIO, TOTAL_PRODUTOS, BASE_CALCULO_ICMS, VALOR_ICMS, BASE_CALCULO_ICMS_ST, "
             "VALOR_ICMS_ST, VALOR_FCPST, VALOR_FCPSTRET, VALOR_TOTAL",
             "988103, 'Mercado Pantanal Ltda', '13347016000117', 'Av. Marcelino Pires', '3300', 'Centro', 5003702, "
             "'Dourados', 'MS', '79800001', 'BRASIL', '283445566', 1, 1000, 1000, 170, 1300, 77, 26, 0, 1077");
  // ALIQUOTA_ICMS_ST is the 17 % and the fund's 2 % together: 1300 at 19 % is 247, less the 170 of
  // the sale gives 77. Changing PERC_FCPST means changing this rate too.
  InsereItem(c,
             "MODALIDADE_ICMS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, MODALIDADE_ICMS_ST, MARGEM_LUCRO, "
             "BASE_CALCULO_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, BASE_FCPST, PERC_FCPST, VALOR_FCPST",
             "988131, 988103, 1, '1003', 'HAMBURGUER BOVINO CONGELADO', '16025000', '5401', 'KG', 200, 5, 1000, "
             "'010', '08', '08', 3, 1000, 17, 170, 4, 30, 1300, 19, 77, 1300, 2, 26");

  // An import from China: 10 units at 1 000,00, 14 % import tax, 10 % IPI, ICMS at 17 % over the three.
  const NotaDemo importacao{988104, 88104, 0, 1, "COMPRA PARA INDUSTRIALIZACAO - IMPORTACAO", "90"};
  // Each tax enters the base of the next: 14 % of 10000 is 1400, 10 % of 11400 is 1140, 17 % of
  // 12540 is 2131.8. The total is goods, import tax and IPI; the ICMS is not added to it.
  InsereNota(c, importacao, aamm, emissao,
             "ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, "
             "CODIGO_MUNICIPIO_DEST, MUNICIPIO_DEST, UF_DEST, PAIS_DEST, IDENTIFICACAO_IE_DESTINATARIO, "
             "TOTAL_PRODUTOS, BASE_CALCULO_ICMS, VALOR_ICMS, VALOR_IMPOSTO_IMPORTACAO, VALOR_IPI, VALOR_TOTAL",
             "988101, 'Shandong Cold Chain Equipment Co', 'CN91370100', 'Jingshi Road', '88', 'Lixia', 9999999, "
             "'EXTERIOR', 'EX', 'CHINA', 9, 10000, 12540, 2131.8, 1400, 1140, 12540");
  // Replaces the 1058 that InsereNota writes for every note, so it has to follow the insert.
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET CODIGO_PAIS_DEST = 1600 WHERE ID_NOTA_FISCAL = 988104");
  // Customs expenses and IOF are 0; any other figure would have to enter the ICMS base of 12540 as
  // well. The clearance date is relative to today, so it stays ahead of the issue date whenever
  // the demo is built.
  InsereItem(c,
             "MODALIDADE_ICMS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, CST_IPI, CODIGO_ENQUADRAMENTO, "
             "BASE_CALCULO_IPI, ALIQUOTA_IPI, VALOR_IPI, BASE_CALCULO_IMPORTACAO, VALOR_IMPOSTO_IMPORTACAO, "
             "DESPESAS_ADUANEIRAS, IOF, NUMERO_DI, DATA_DESEMBARACO, LOCAL_DESEMBARACO, UF_DESEMBARACO, "
             "TPVIA_TRANSPORTE, IMPORT_TIPO_INTERMEDIADOR, ID_ENTIDADE_EXPORTADOR",
             "988141, 988104, 1, '7001', 'TUNEL DE CONGELAMENTO CONTINUO', '84186940', '3101', 'UN', 10, 1000, 10000, "
             "'100', '08', '08', 3, 12540, 17, 2131.8, '00', '999', 11400, 10, 1140, 10000, 1400, 0, 0, '2612345678', "
             "TRUNC(SYSDATE) - 5, 'PORTO DE SANTOS', 'SP', 1, 1, 988101");
  // Tied to the item, not to the note, so the item has to be there first.
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, ID_ITEM_NOTA_FISCAL, NUMERO_ADICAO, "
            "CODIGO_FABRICANTE) VALUES (988141, 988141, 1, 'SDCC-01')");
  // The only one of the six notes to leave 'D', and only once its item and addition are in place.
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 988104");

  // One unit of that import goes back, with the IPI it bore.
  const NotaDemo devolucao{988105, 88105, 1, 4, "DEVOLUCAO DE COMPRA PARA INDUSTRIALIZACAO", "90"};
  // One unit of ten bears a tenth of the import's IPI, 1140 / 10 = 114, so the total is 1000 + 114
  // = 1114. No ICMS or import tax is filled in.
  InsereNota(c, devolucao, aamm, emissao,
             "ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, "
             "CODIGO_MUNICIPIO_DEST, MUNICIPIO_DEST, UF_DEST, PAIS_DEST, IDENTIFICACAO_IE_DESTINATARIO, "
             "TOTAL_PRODUTOS, VALOR_IPI_DEVOLVIDO, VALOR_TOTAL, UF_EMBARQUE, LOCAL_EMBARQUE",
             "988101, 'Shandong Cold Chain Equipment Co', 'CN91370100', 'Jingshi Road', '88', 'Lixia', 9999999, "
             "'EXTERIOR', 'EX', 'CHINA', 9, 1000, 114, 1114, 'SP', 'PORTO DE SANTOS'");
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET CODIGO_PAIS_DEST = 1600 WHERE ID_NOTA_FISCAL = 988105");
  // Product code, NCM, unit and price repeat those of the import's item; the returned IPI goes in
  // its own column, not in VALOR_IPI.
  InsereItem(c, "PERC_MERCADORIA_DEVOLVIDA, VALOR_IPI_DEVOLVIDO",
             "988151, 988105, 1, '7001', 'TUNEL DE CONGELAMENTO CONTINUO', '84186940', '7201', 'UN', 1, 1000, 1000, "
             "'141', '08', '08', 100, 114");
  // The direction matters: ID_NOTA_FISCAL is the return, ID_NOTA_FISCAL_DEVOLVIDA the import it
  // gives back.
  c.Execute("INSERT INTO TALVO_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, "
            "ID_NOTA_FISCAL_DEVOLVIDA) VALUES (988105, 988105, 988104)");

  // Boxes of 20 kg: 240 kg invoiced as 12 boxes at 370,00, under the box's EAN-14, with the client's code.
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
            "TIPO_UNIDADE_MEDIDA, ATIVO, QUANTIDADE_EMBALAGEM, APURACAO_QUANTIDADE_EXPEDIDA) VALUES "
            "(988101, '988101', 'Costela bovina congelada cx 20 kg', 'KG', 'P', 1, 20, 1)");
  // The box's code is the item's EAN-13 behind a leading 1, with a check digit of its own:
  // 789100031550 ends in 7 as the unit and in 4 as the box. Change one and the other must be
  // worked out again.
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, NATUREZA, CODIGO_PRODUTO, CODIGO_EAN, "
            "PADRAO_CODIGO_BARRA) VALUES (988101, 1, 'P', '988101', '17891000315504', '14')");
  const NotaDemo caixas{988106, 88106, 1, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO", "01"};
  InsereNota(c, caixas, aamm, emissao,
             "ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, "
             "CODIGO_MUNICIPIO_DEST, MUNICIPIO_DEST, UF_DEST, CEP_DEST, PAIS_DEST, INSCRICAO_ESTADUAL_DEST, "
             "IDENTIFICACAO_IE_DESTINATARIO, TOTAL_PRODUTOS, BASE_CALCULO_ICMS, VALOR_ICMS, VALOR_TOTAL",
             "988101, 'Casa de Carnes Bom Corte Ltda', '45723174000110', 'Rua Barão do Rio Branco', '1450', 'Centro', "
             "5002704, 'Campo Grande', 'MS', '79002150', 'BRASIL', '283112233', 1, 4440, 4440, 754.8, 4440");
  // The item is stored in kilos, 240 at 18.50; the boxes follow from the product's
  // QUANTIDADE_EMBALAGEM: 240 / 20 = 12 boxes, 18.50 x 20 = 370,00 each. Keep the quantity a
  // multiple of 20 for whole boxes.
  InsereItem(c,
             "EAN, PEDIDO_CLIENTE_ITEM_PRODUTO, MODALIDADE_ICMS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS",
             "988161, 988106, 1, '988101', 'COSTELA BOVINA CONGELADA', '02022090', '5101', 'KG', 240, 18.5, 4440, "
             "'000', '08', '08', '7891000315507', 'BC-4471', 3, 4440, 17, 754.8");

  // The point of sale of company 1 and a coupon to a client it knows by name and address.
  c.Execute("INSERT INTO TALVO_PDV.EMPRESA (CODIGO_EMPRESA, CNPJ, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, NUMERO, "
            "BAIRRO, CODIGO_MUNICIPIO, MUNICIPIO, UF, CEP, TELEFONE, INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO, "
            "FUSO_HORARIO) SELECT 1, CNPJ, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, NUMERO, BAIRRO, CODIGO_MUNICIPIO, "
            "CIDADE, UF, CEP, TELEFONE, INSCRICAO_ESTADUAL, 3, '-04:00' FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1 "
            "AND NOT EXISTS (SELECT 1 FROM TALVO_PDV.EMPRESA WHERE CODIGO_EMPRESA = 1)");
  // One row from DUAL, or none when the company has its parameters already; those then keep their
  // versions.
  c.Execute("INSERT INTO TALVO_PDV.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML_NFCE, VERSAO_XML) SELECT 1, '4.00', '4.00' "
            "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_PDV.PARAMETROS WHERE CODIGO_EMPRESA = 1)");
  c.Execute("INSERT INTO TALVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, DESCRICAO, FORMA_IMPRESSAO) "
            "VALUES (988101, 1, 'CAIXA BALCÃO', 'E')");
  c.Execute("INSERT INTO TALVO_PDV.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES "
            "(988101, 'Campo Grande', 'MS', 5002704)");
  // The client below has no city or state column filled: only its CEP leads to them, through this
  // row to the city. Both rows write the CEP with the hyphen, while the invoices have it without.
  c.Execute("INSERT INTO TALVO_PDV.CEP (CEP, ID_CIDADE) VALUES ('79002-150', 988101)");
  c.Execute("INSERT INTO TALVO_PDV.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CEP, TELEFONE, "
            "INSCRICAO_ESTADUAL) VALUES (988101, 'Casa de Carnes Bom Corte Ltda', 'Rua Barão do Rio Branco', '1450', "
            "'Centro', '79002-150', '(67) 3321-4455', '283112233')");
  // The key is built here because InsereNota is fixed to model 55. Its last field must equal
  // SENHA_CHAVE_ACESSO, and its series and number those of the row. The CPF column holds a CNPJ,
  // as the client is a company.
  c.ExecuteWith("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO, CHAVE_ACESSO, "
                "SENHA_CHAVE_ACESSO, CODIGO_MODELO_DOCUMENTO, SERIE, NUMERO_CUPOM, SERIE_NFE, NUMERO_DOCUMENTO, "
                "DATA_EMISSAO, TIPO_EMISSAO_NFCE, IDENTIFICACAO_AMBIENTE_NFCE, CPF, NOME_CONSUMIDOR, "
                "CODIGO_CLIENTE) VALUES (988101, 1, 988101, 'D', :chave, 30088107, '65', '7', 88107, '7', 88107, :d, "
                "1, 2, '45.723.174/0001-10', 'Casa de Carnes Bom Corte Ltda', 988101)",
                {{"chave", fiscal::buildAccessKey({"50", aamm, kCnpjEmpresa, "65", "7", "88107", "1", "30088107"})},
                 {"d", emissao}});
  // 4 kg at 45 = 180, and 17 % of it is 30.6. The coupon's own row carries no amount, so its value
  // stands only here. Origin and CST are separate columns, 0 and '00', where an invoice item joins
  // them as '000'.
  c.Execute("INSERT INTO TALVO_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, GTIN, "
            "NCM, CFOP, CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, "
            "VALOR_TOTAL, ICMS_ORIGEM, ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, PIS_CST, COFINS_CST, "
            "VALOR_TRIBUTOS) VALUES (988101, 988101, 1, '1001', 'CONTRAFILE BOVINO KG', NULL, '02013000', '5102', "
            "'5102', 'VENDA MERCADORIA', 'KG', 4, 45, 180, 0, '00', 180, 17, 30.6, '08', '08', 30.6)");
}

}  // namespace database::demo
