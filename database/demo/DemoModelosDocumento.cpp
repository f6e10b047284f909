// The demo's printed documents of the managers: the certificate and transit
// guide of company 1 configured (the Cordeva forms), its certificate defaults and the
// plants' SIF numbers; the document templates of the clerk's group — 1 the
// commitment term (ODT, the load lists under a list parameter), 2 a report of
// load lists (a platform/report design with a number parameter), 3 the service
// contract and 4 the declaration of the trip CT-e 3103 and 3104 (ODT, each run
// reading its CT-e under scratch key 17). Trip 1 is carried by subcontracted
// carriers. The declaration is registered for no payer: the demo CT-e name
// their recipient by its CNPJ only, without a registry entity.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "database/demo/DemoParts.h"
#include "platform/office/Mesclagem.h"
#include "platform/sys/PrivateFiles.h"

namespace fs = std::filesystem;

namespace database::demo {

namespace {

// Turns paragraphs into the bytes of an office document by way of a scratch file in the private
// folder: EscreveDocumento writes to a path, so the result is read back and the file deleted. The
// name given here serves the scratch file only; the name stored with a template is the one passed
// to modelo.
db::Blob Documento(const std::string& nome, const std::vector<std::string>& paragrafos) {
  const fs::path caminho = fs::path(sys::PrivateFolder()) / nome;
  office::EscreveDocumento(caminho.string(), paragrafos);
  // Binary mode keeps the bytes as written: an ODT is a zip package, and a translated line end
  // would corrupt it.
  std::ifstream in(caminho, std::ios::binary);
  // The empty braces are a default istreambuf_iterator, which marks the end of the stream, so the
  // whole file goes into the blob.
  db::Blob b((std::istreambuf_iterator<char>(in)), {});
  in.close();
  fs::remove(caminho);
  return b;
}

// The design finds its rows by name: "dados" must match the NOME of query 21, and each "campo" a
// column alias of that query (ROMANEIO, PLACA, OBSERVACOES). The widths fill the printable area:
// A4 is 210 wide, less margins of 10 on both sides leaves 190, which the title takes whole and the
// last column reaches as 60 + 130.
constexpr const char* kRelatorioRomaneios = R"JSON({
  "titulo": "Romaneios a partir de um número", "dados": "Romaneios", "imprimeSeVazio": true,
  "fonte": {"familia": "DejaVu Sans", "tamanho": 9},
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},
  "bandas": {
    "cabecalhoPagina": {"altura": 10, "elementos": [
      {"tipo": "texto", "x": 0, "y": 0, "largura": 190, "altura": 7, "texto": "Romaneios", "fonte": {"tamanho": 12, "negrito": true}}]},
    "detalhe": {"altura": 6, "elementos": [
      {"tipo": "campo", "x": 0, "y": 0, "largura": 25, "altura": 5, "campo": "ROMANEIO", "formato": "0"},
      {"tipo": "campo", "x": 27, "y": 0, "largura": 30, "altura": 5, "campo": "PLACA"},
      {"tipo": "campo", "x": 60, "y": 0, "largura": 130, "altura": 5, "campo": "OBSERVACOES"}]}}
})JSON";

// Company 1's stand-alone invoice 4195, typed by hand and printed a week ago, with its authorised
// NF-e (origin "A", as a typed invoice's): the manager's NF-e page offers "Certificados" for it,
// and its two lines of beef are the certificate's rows.
void SeedNotaAvulsaCertificado(db::Connection& c, const std::string& user) {
  const double emissao = Hoje(c) - 7;
  // One key serves as the invoice's sequence, the NF-e's ID_NOTA_FISCAL and its SEQUENCIAL_NOTA.
  // The filter given to SeedNFeAutoridade repeats it as a literal, so both must change together.
  const int64_t nota = 870195;
  // MIN without GROUP BY yields exactly one row, so one invoice is inserted however many clients
  // there are. The totals are literals that must agree with the lines below: 240 × 21.90 = 5256.00
  // plus 140 × 22.44 = 3141.60 gives 8397.60; the weights add up to 380 and the quantities 2 + 16
  // to 18 volumes.
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, CODIGO_NATUREZA_OPERACAO,"
                " DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES,"
                " ESPECIE_VOLUMES, ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO)"
                " SELECT :k, 1, 4195, '1', 'NF', 'I', 'M', MIN(CODIGO_CLIENTE), 1, 'C', '5101', :d, :d, 8397.6, 8397.6,"
                " 380, 392, 18, 'CAIXAS', :k, UPPER(:u), :d FROM TALVO_FIN.CLIENTE",
                {{"k", nota}, {"d", emissao}, {"u", user}});
  const struct {
    int item;
    const char *codigo, *descricao;
    // Counts pieces or boxes and takes no part in the price.
    int quantidade;
    // The price is per kilogram, so a line's value is peso × unitario, rounded to cents in the
    // INSERT.
    double peso, unitario;
  } linhas[] = {{1, "1001", "Carcaça bovina resfriada", 2, 240, 21.9}, {2, "2001", "Picanha bovina congelada", 16, 140, 22.44}};
  // Item keys are the invoice key times 100 plus the line number, here 87019501 and 87019502,
  // which leaves room for 99 lines per invoice.
  for (const auto& l : linhas)
    c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                  " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                  " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, IPI_VALOR)"
                  " VALUES (:i, :k, :c, :d, 'KG', :q, :p, :v, ROUND(:p * :v, 2), '5101', '000', 12, 0, 0)",
                  {{"i", nota * 100 + l.item}, {"k", nota}, {"c", std::string(l.codigo)}, {"d", std::string(l.descricao)},
                   {"q", l.quantidade}, {"p", l.peso}, {"v", l.unitario}});
  // Reads the client back from the invoice just inserted, so the NF-e names the same recipient; it
  // has to follow that INSERT, and with no matching client it would add no row. The authorisation
  // falls 0.4 of a day (9 h 36 min) after the issue.
  c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA,"
                " NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, VALOR_TOTAL,"
                " TIPO_DOCUMENTO, ORIGEM, NOME_DEST, ID_ENTIDADE_DEST, PROTOCOLO, DATA_AUTORIZACAO, USUARIO_CRIACAO,"
                " DATA_CRIACAO)"
                " SELECT :k, 1, :k, :k, 4195, '1', '55', 'A', 1, :d, 8397.6, 1, 'A', CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE,"
                " '150260000870195', :d + 0.4, UPPER(:u), :d FROM TALVO_MAT.NOTA_SAIDA NS"
                " JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = :k",
                {{"k", nota}, {"d", emissao}, {"u", user}});
  // Its NF-e as the authority accepts it, as the other seeds' notes.
  SeedNFeAutoridade(c, "NF.SEQUENCIAL_NOTA_SAIDA = 870195");
}

}  // namespace

// Expects the configuration row, company 1's parameters and trip 1 to exist already, since it
// changes them by UPDATE, which does nothing where no row matches. Clients must be there too, for
// the stand-alone invoice at the end.
void SeedModelosDocumento(db::Connection& c, const std::string& user) {
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_cordeva', "
            "IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_cordeva', SIF_OSTREVA = '1234', SIF_CORDEVA = '3344', "
            "SIF_ZEMBRA = '5566'");
  // Contract template 3 is named here by its number; the modelo call for 3 further down must keep
  // that id.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET SERIE_CERTIFICADO = 'A', GRAUS_CERTIFICADO = 4, VIAS_CERTIFICADO = 3, "
            "INFORMAR_NUMERO_SIF = 1, ID_MODELO_DOCUMENTO_CONTRATO = 3 WHERE CODIGO_EMPRESA = 1");
  // Access runs from user to group to folder to template: both users below join group 1, which
  // owns folder 1, and modelo files every template in that folder.
  c.Execute("INSERT INTO TALVO.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (1, 1)");
  c.ExecuteWith("INSERT INTO TALVO.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, UPPER(:u))",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, 'SUPERVISOR')");
  auto modelo = [&](int id, const char* descricao, const char* tipo, const char* arquivo, const db::Blob& b) {
    c.ExecuteWith("INSERT INTO TALVO.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO, "
                  "ID_GRUPO_DOCUMENTO_PASTA) VALUES (:i, :d, :t, :a, :m, 1)",
                  {{"i", id}, {"d", descricao}, {"t", tipo}, {"a", arquivo}, {"m", b}});
  };
  // The column aliases of the SQL are the names that the <<...>> marks of an ODT, or the fields of
  // a report design, refer to; renaming one means changing the template as well.
  auto consulta = [&](int id, int modelo, const char* nome, const char* sql) {
    c.ExecuteWith("INSERT INTO TALVO.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
                  "COMANDO_SQL, PESQUISA) VALUES (:i, :m, :n, :s, 0)",
                  {{"i", id}, {"m", modelo}, {"n", nome}, {"s", sql}});
  };
  auto parametro = [&](int id, int modelo, const char* nome, const char* label, const char* tipo, const char* padrao,
                       int tamanho, int ordem) {
    c.ExecuteWith("INSERT INTO TALVO.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO_PARAMETRO, ID_MODELO_DOCUMENTO, "
                  "NOME, LABEL, TIPO, VALOR_DEFAULT, TAMANHO, ORDEM, PESQUISA_DESCRICAO, PARAMETRO_INTERNO) "
                  "VALUES (:i, :m, :n, :l, :t, :v, :w, :o, 0, 0)",
                  {{"i", id}, {"m", modelo}, {"n", nome}, {"l", label}, {"t", tipo}, {"v", padrao}, {"w", tamanho},
                   {"o", ordem}});
  };
  modelo(1, "Termo de Compromisso", "O", "termo-compromisso.odt",
         Documento("termo.odt", {"TERMO DE COMPROMISSO", "Romaneio <<ROMANEIO>>, veículo <<PLACA>>.",
                                 "O motorista compromete-se a entregar a carga lacrada e refrigerada."}));
  // The chosen load lists are read from CLAUSULA_IN under key 20, the number that parameter 101
  // also carries as ORDEM. They are compared in the text column CARACTER, hence TO_CHAR on the
  // numeric key.
  consulta(11, 1, "Romaneios",
           "SELECT R.SEQUENCIAL_ROMANEIO ROMANEIO, R.PLACA_VEICULO PLACA FROM TALVO_VEN.ROMANEIO R"
           " WHERE TO_CHAR(R.SEQUENCIAL_ROMANEIO) IN (SELECT CARACTER FROM TALVO.CLAUSULA_IN WHERE CHAVE = 20)"
           " ORDER BY R.SEQUENCIAL_ROMANEIO");
  parametro(101, 1, "SEQUENCIAL_ROMANEIO", "Romaneios", "Lista de Valores", "", 120, 20);
  const std::string relatorio = kRelatorioRomaneios;
  // The design is stored as its raw JSON bytes, without a file name, as it has no office file
  // behind it.
  modelo(2, "Relação de Romaneios", "R", "", db::Blob(relatorio.begin(), relatorio.end()));
  // The bind :DESDE takes its name from parameter 201. With the default 1 the report starts at
  // load list 1; entering 8000 would leave out those below it. Only company 1's load lists appear.
  consulta(21, 2, "Romaneios",
           "SELECT SEQUENCIAL_ROMANEIO ROMANEIO, PLACA_VEICULO PLACA, OBSERVACOES FROM TALVO_VEN.ROMANEIO"
           " WHERE SEQUENCIAL_ROMANEIO >= :DESDE AND CODIGO_EMPRESA = 1 ORDER BY SEQUENCIAL_ROMANEIO");
  parametro(201, 2, "DESDE", "A partir do romaneio", "Numérico", "1", 60, 1);
  modelo(3, "Contrato de Prestação de Serviço de Transporte", "O", "contrato-subcontratacao.odt",
         Documento("contrato.odt", {"CONTRATO DE PRESTAÇÃO DE SERVIÇO DE TRANSPORTE",
                                    "CT-e <<NUMERO>> série <<SERIE>>, subcontratado <<SUBCONTRATADO>>."}));
  // The LEFT JOIN keeps a CT-e whose subcontracted carrier has no entity, leaving the name empty
  // instead of dropping the row. Keys are matched in the numeric column NUMERO, so no conversion
  // is needed here.
  consulta(31, 3, "CTe",
           "SELECT C.NUMERO_DOCUMENTO NUMERO, C.SERIE, E.NOME SUBCONTRATADO FROM TALVO_FIS.CTE C"
           " LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE"
           " WHERE C.ID_CTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 17)");
  modelo(4, "Declaração do Tomador", "O", "declaracao-tomador.odt",
         Documento("declaracao.odt", {"DECLARAÇÃO", "Declaramos que o CT-e <<NUMERO>> acompanha a carga."}));
  consulta(41, 4, "CTe",
           "SELECT C.NUMERO_DOCUMENTO NUMERO FROM TALVO_FIS.CTE C"
           " WHERE C.ID_CTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 17)");
  c.Execute("UPDATE TALVO_FIS.CTE_VIAGEM SET SUBCONTRATACAO = 1 WHERE ID_CTE_VIAGEM = 1");
  SeedNotaAvulsaCertificado(c, user);
}

}  // namespace database::demo
