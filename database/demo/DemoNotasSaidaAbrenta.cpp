// The Abrenta firm's billed trucks for its outgoing-invoice forms, not yet
// printed (situation "G", each keeping its stored number): load list 8810 of
// company 7 with 881001 (three products, freight, a body observation, two
// titles, delivered at the client's branch, which the footer names), 881002
// (thirty rows: three sheets on the Abrenta form) and 881003 (a client
// abroad: export contract, order note and the sale's exchange rate); load
// list 8811 of company 6 with 881010 (two products with IPI and a title),
// which the Abrenta head sends to the chemicals form. The billing types 3 to
// 5 name their printer ports and both companies have a series.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

// One row per product the invoices draw on. classificacao holds the ID_CLASSIFICACAO_FISCAL
// inserted further down, and both texts must be non-null because they are turned into std::string
// when bound.
struct Produto {
  int id;
  const char *codigo, *descricao;
  int classificacao;
};
// The order matters: the item loop picks products by k % 3 and gives index 2, the frozen liver,
// its own lower price. Adding, removing or moving a row changes which product gets which price,
// and the modulus has to follow the number of rows.
const Produto kProdutos[] = {{881091, "88101", "Picanha bovina resfriada", 881091},
                             {881092, "88102", "Contrafilé bovino resfriado", 881091},
                             {881093, "88103", "Fígado bovino congelado", 881092}};

}  // namespace

// Writes the shared rows first (companies, parameters, billing types, natures, products, clients,
// carrier), then the load lists and the export sale, and last the invoices that refer to them by
// fixed id. Within an invoice the items come first, because the order, the invoice and the titles
// carry totals summed from them. user is stored in upper case as the creating user.
void SeedNotasSaidaAbrenta(db::Connection& c, const std::string& user) {
  EmpresaDemo(c, user, 7, "Abrenta Alimentos Ltda", "Abrenta", "Bataguassu");
  EmpresaDemo(c, user, 6, "Solamira Alimentos Ltda", "Solamira", "Bataguassu");
  for (const auto& [empresa, serie] : {std::pair<int, const char*>{7, "1"}, {6, "2"}}) {
    // Adds the parameter row only where the company has none, so that the update below always has
    // a row to change.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT :e FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e)",
                  {{"e", empresa}});
    // NVL fills only the columns that are still null: a series or a freight setting the company
    // already has is kept. Company 7 falls back to series "1" and company 6 to "2".
    c.ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET SERIE = NVL(SERIE, :s), UTILIZA_NFE = NVL(UTILIZA_NFE, 0),"
                  " IMPRIME_FRETE_NOTA = NVL(IMPRIME_FRETE_NOTA, 1), PERCENTUAL_BASE = NVL(PERCENTUAL_BASE, 0)"
                  " WHERE CODIGO_EMPRESA = :e",
                  {{"e", empresa}, {"s", std::string(serie)}});
  }
  // The printer port of each billing type the forms print on.
  for (const auto& [tipo, descricao] : {std::pair<int, const char*>{3, "VENDA"}, {4, "REMESSA"}, {5, "AMOSTRA"}}) {
    // Same pattern as the parameters: create the billing type if it is absent, then give it a
    // port. An existing description is left as it is.
    c.ExecuteWith("INSERT INTO TALVO_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO) SELECT :t, :d FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = :t)",
                  {{"t", tipo}, {"d", std::string(descricao)}});
    // LPT1 is only the fallback; a port already configured for the type stays.
    c.ExecuteWith("UPDATE TALVO_VEN.TIPO_FATURAMENTO SET PORTA_IMPRESSORA = NVL(PORTA_IMPRESSORA, 'LPT1')"
                  " WHERE ID_TIPO_FATURAMENTO = :t",
                  {{"t", tipo}});
  }
  // 5101 goes on the domestic invoices and 7101 on the one abroad. The nature 7101 is a text code
  // and has nothing to do with invoice number 7101, which belongs to 881001.
  for (const auto& [codigo, descricao] :
       {std::pair<const char*, const char*>{"5101", "Venda de produção do estabelecimento"},
        {"7101", "Venda de produção do estabelecimento para o exterior"}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT :c, :d FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :c)",
                  {{"c", std::string(codigo)}, {"d", std::string(descricao)}});
  // From here on most inserts use fixed ids with no NOT EXISTS guard, so they expect those ids to
  // be free. This class covers the two chilled cuts.
  c.Execute("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO,"
            " DESCRICAO) VALUES (881091, '02013000', 'A', 'Carnes desossadas de bovino, frescas ou refrigeradas')");
  // The class of the frozen liver alone, so an invoice of three or more rows carries two different
  // fiscal classes.
  c.Execute("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO,"
            " DESCRICAO) VALUES (881092, '02062990', 'B', 'Miudezas comestíveis de bovino, congeladas')");
  for (const Produto& p : kProdutos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
                  " TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ATIVO, COMESTIVEL, ID_CLASSIFICACAO_FISCAL, TIPO_FRETE)"
                  " VALUES (:i, :c, :d, 'KG', 'P', 1, 1, 1, :cf, 'C')",
                  {{"i", p.id}, {"c", std::string(p.codigo)}, {"d", std::string(p.descricao)}, {"cf", p.classificacao}});
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, RAZAO_SOCIAL,"
            " NOME_FANTAZIA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, FONE) VALUES"
            " (881091, 'J', '12456789000179', '110042490114', 'Supermercados Paulistânia Ltda', 'Paulistânia',"
            " 'Avenida do Estado', '5200', 'Cambuci', '01516100', 'SAO PAULO', 'SP', '1133445566')");
  // The client abroad has person type 'E', state 'EX' and no CGC or state registration. Its id
  // 881090 is what the invoice loop compares against to treat an invoice as an export.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, RAZAO_SOCIAL, NOME_FANTAZIA, ENDERECO,"
            " CIDADE, UF) VALUES (881090, 'E', 'Carnes del Chaco S.A.', 'Del Chaco', 'Avenida Mariscal López 3120',"
            " 'ASUNCION', 'EX')");
  // The carrier's id equals the foreign client's, but they live in different tables; each load
  // list and invoice below names this carrier.
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, CIDADE, UF, CGC,"
            " INSCRICAO_ESTADUAL, ALIQUOTA_FRETE) VALUES (881090, 'Transportes Bataguassu Ltda', 'Rod. BR-267 km 4',"
            " 'BATAGUASSU', 'MS', '34567890000130', '283222333', 12)");

  const double hoje = Hoje(c);
  // The company of each load list must agree with the one in the notas table below: 8810 with 7,
  // 8811 with 6.
  for (const auto& [romaneio, empresa, placa] :
       {std::tuple<int, int, const char*>{8810, 7, "HTB4A21"}, {8811, 6, "HTB5C32"}})
    c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO,"
                  " OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA,"
                  " NUMERO_LACRE, USUARIO_INCLUSAO, DATA_INCLUSAO)"
                  " VALUES (:r, :e, :d, :d, 'F', 'Carga Bataguassu', 881090, 0, :p, 'MS', '554433', UPPER(:u), :d)",
                  {{"r", romaneio}, {"e", empresa}, {"d", NaHora(c, hoje, 6.0)}, {"p", std::string(placa)}, {"u", user}});

  // The export contract and the sale's container, invoice and exchange rate of 881003.
  c.Execute("INSERT INTO TALVO_PCP.CONTRATO_EXPORTACAO (ID_CONTRATO, NUMERO_CONTRATO, CODIGO_CLIENTE)"
            " VALUES (881003, 'EXP-2026/0881', 881090)");
  // The dollar may already exist under index 2, hence the guard; the sale order that follows
  // refers to it.
  c.Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) SELECT 2, 'Dólar americano', 'US$',"
            " ',0.00' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.INDICE WHERE CODIGO_INDICE = 2)");
  // The exchange rate sits on the sale order, which invoice 881003 reaches through its order, the
  // container and the export invoice.
  c.Execute("INSERT INTO TALVO_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, NUMERO_ORDEM_VENDA, DESCRICAO, CODIGO_INDICE,"
            " VALOR_TAXA_CAMBIO) VALUES (881003, 881003, 'Del Chaco - contrato 0881', 2, 5.1874)");
  // SEQUENCIAL_PEDIDO 881003 is the order that the loop below creates from the nota id, so the two
  // must stay equal.
  c.Execute("INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER)"
            " VALUES (881003, 881003, 'MSKU8810031')");
  c.Execute("INSERT INTO TALVO_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO)"
            " VALUES (881003, 881003, 881093)");
  // Joins the container to the sale order, closing the path from the order to its exchange rate.
  c.Execute("INSERT INTO TALVO_VEN.INVOICE (ID_INVOICE, ID_CONTAINER, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE)"
            " VALUES (881003, 881003, 881003, 'INV-0881/26')");

  // nota is the key of both the invoice and its order, while numero is the stored invoice number.
  // linhas sets how many items are generated and titulos how many titles, 0 meaning none. corpo
  // and notaPedido may be null and are then stored as NULL; natureza may not, as it is made into a
  // std::string.
  const struct {
    int nota, numero, empresa, romaneio, cliente, linhas;
    double frete;
    const char *natureza, *corpo, *notaPedido;
    int titulos;
    bool ipi;
  } notas[] = {
      {881001, 7101, 7, 8810, 881091, 3, 180, "5101", "Entregar na doca 3 até as 10h. Conferir a temperatura.", nullptr,
       2, false},
      {881002, 7102, 7, 8810, 881091, 30, 0, "5101", nullptr, nullptr, 0, false},
      {881003, 7103, 7, 8810, 881090, 2, 0, "7101", nullptr,
       "Embarque pelo porto de Paranaguá; documentos originais ao banco do importador; frete e seguro por conta do"
       " comprador.",
       0, false},
      {881010, 6101, 6, 8811, 881091, 2, 0, "5101", nullptr, nullptr, 1, true},
  };
  // Incremented before use and never reset, so item ids run on across the invoices: 881001 to
  // 881003 for the first, 881004 onwards for the second.
  int item = 881000;
  // The loading order also runs on across the load lists: 1 to 3 on 8810, then 4 for 881010 on
  // 8811.
  int ordem = 0;
  for (const auto& n : notas) {
    ++ordem;
    double total = 0, base = 0, icmsTotal = 0, ipiTotal = 0, peso = 0;
    // Decides three things below: no ICMS, the link to the export contract, and no pallet note on
    // the order.
    const bool exterior = n.cliente == 881090;
    for (int k = 0; k < n.linhas; ++k) {
      const Produto& p = kProdutos[static_cast<size_t>(k % 3)];
      // Weights cycle through 18, 19.5, 21, 22.5 and 24 kg. Against the cycle of three products, a
      // product and weight pair repeats only after 15 rows.
      const double kilos = 18 + (k % 5) * 1.5;
      const double preco = k % 3 == 2 ? 11.90 : 42.50;
      // Rounded to cents per item, so the invoice total is the sum of the amounts shown on its
      // rows.
      const double valor = std::round(kilos * preco * 100) / 100;
      const double aliquota = exterior ? 0 : 12;
      // The rate is a percentage, so value times rate is already the tax in cents, and one
      // division by 100 is enough: 249.90 at 12 gives 2998.8, rounded to 2999, stored as 29.99.
      const double icms = std::round(valor * aliquota) / 100;
      const double ipi = n.ipi ? std::round(valor * 5) / 100 : 0;
      // total leaves the IPI out, since it is added to the invoice value separately. An export
      // adds nothing to the ICMS base.
      total += valor, base += exterior ? 0 : valor, icmsTotal += icms, ipiTotal += ipi, peso += kilos;
      // QUANTIDADE is a fixed 1 and the kilos go into PESO; the unit price is per kilo, so
      // TOTAL_ITEM is weight times price.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                    " SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, TIPO_UNIDADE_MEDIDA,"
                    " QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS,"
                    " ALIQUOTA_IPI, VALOR_IPI) VALUES (:i, :n, :p, :nat, '000', 'P', 1, :q, :pr, 0, :v, :b, :a, :icms,"
                    " :ai, :ipi)",
                    {{"i", ++item}, {"n", n.nota}, {"p", p.id}, {"nat", std::string(n.natureza)}, {"q", kilos},
                     {"pr", preco}, {"v", valor}, {"b", exterior ? 0.0 : valor}, {"a", aliquota}, {"icms", icms},
                     {"ai", n.ipi ? 5.0 : 0.0}, {"ipi", ipi}});
    }
    // The items are already in cents, but adding doubles can leave a tiny remainder, which this
    // removes before the total is stored.
    total = std::round(total * 100) / 100;
    // Products plus freight plus IPI. 881001: 765.00 + 828.75 + 249.90 = 1843.65, and 180 of
    // freight makes 2023.65. 881010: 1593.75 and 79.69 of IPI make 1673.44.
    const double valorTotal = std::round((total + n.frete + ipiTotal) * 100) / 100;
    // Issued two days ago and due for delivery today (:d + 2). The order number repeats the key.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                  " DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL,"
                  " ID_CONTRATO, OBSERVACAO_NOTA, OBSERVACAO_CORPO_NOTA)"
                  " VALUES (:s, :e, :s, :c, :d, :d + 2, 'F', 1, :r, :o, 1, 803, 0, :v, :contrato, :obs, :corpo)",
                  {{"s", n.nota}, {"e", n.empresa}, {"c", n.cliente}, {"d", hoje - 2}, {"r", n.romaneio},
                   {"o", ordem}, {"v", valorTotal}, {"contrato", exterior ? db::Value(881003) : db::Value()},
                   {"obs", n.notaPedido ? db::Value(n.notaPedido) : db::Value()},
                   {"corpo", exterior ? db::Value() : db::Value("Paletes PBR: devolver ao motorista.")}});
    // SERIE stays NULL although the company's parameters have a series, and 'G' marks the invoice
    // as not yet printed. Gross weight is net plus 3 %, and each item row counts as one volume.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, TIPO_FRETE,"
                  " SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, BASE_CALCULO_ICMS, VALOR_ICMS, OBSERVACOES_CORPO,"
                  " USUARIO_CRIACAO, DATA_CRIACAO)"
                  " VALUES (:s, :e, :n, NULL, 'NF', :d, :d, :c, :r, :s, 1, 881090, :nat, 'C', 'G', 'A', :v, :f, :t,"
                  " :q, :q * 1.03, :vol, 'CX', 'ABRENTA', :b, :icms, :corpo, UPPER(:u), :d)",
                  {{"s", n.nota}, {"e", n.empresa}, {"n", n.numero}, {"d", hoje}, {"c", n.cliente}, {"r", n.romaneio},
                   {"nat", std::string(n.natureza)}, {"v", total}, {"f", n.frete}, {"t", valorTotal}, {"q", peso},
                   {"vol", n.linhas}, {"b", std::round(base * 100) / 100}, {"icms", std::round(icmsTotal * 100) / 100},
                   {"corpo", n.corpo ? db::Value(n.corpo) : db::Value()}, {"u", user}});
    // The titles in carteira (kind 803), a month apart, numbered after the stored invoice number.
    for (int t = 1; t <= n.titulos; ++t) {
      // Due 28 days apart: 7101-1 after 28 days and 7101-2 after 56. The value is divided by the
      // number of titles, which cannot be zero here because the loop would not run.
      c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                    " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, DATA_EMISSAO,"
                    " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL,"
                    " USUARIO_CRIACAO, DATA_CRIACAO)"
                    " SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, :e, :num, :c, :nota, :r, 803, :d, :d + :dias,"
                    " :d + :dias, :v, 0, 'F', 0, UPPER(:u), :d FROM DUAL",
                    {{"e", n.empresa}, {"num", std::to_string(n.numero) + "-" + std::to_string(t)}, {"c", n.cliente},
                     {"nota", n.nota}, {"r", n.romaneio}, {"d", hoje}, {"dias", 28 * t},
                     {"v", std::round(valorTotal / n.titulos * 100) / 100}, {"u", user}});
      // CURRVAL gives the number that this session's last NEXTVAL drew, so this must follow its
      // title's insert directly, on the same connection, with no other title in between. The order
      // and the invoice share one id, hence n.nota twice.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                    " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT"
                    " TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :nota"
                    " FROM DUAL",
                    {{"p", n.nota}, {"nota", n.nota}});
    }
  }
  // 881001's order goes to the client's branch: the form's footer names the delivery place.
  c.Execute("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, UF, ENDERECO,"
            " NUMERO, BAIRRO, CIDADE, CEP, RAZAO_SOCIAL) SELECT 881001, CODIGO_CLIENTE, 'FIL2', 'MS',"
            " 'Rua Treze de Maio', '2500', 'Centro', 'Campo Grande', '79002000', 'Filial Centro'"
            " FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 881001");
  // Runs after the branch exists, and both statements come after the loop because the insert above
  // reads the client from the order's row; without that row it would insert nothing.
  c.Execute("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 881001 WHERE SEQUENCIAL_PEDIDO = 881001");
}

}  // namespace database::demo
