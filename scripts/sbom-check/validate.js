// Usage: node validate.js SBOM
// Refuses a CycloneDX 1.6 JSON document that the CycloneDX project's strict
// JSON schema rejects, or any of whose licence expressions is not SPDX's:
// the schema takes any string for an expression ("MIT ANDD NOPE"). Offline:
// the schemas come with the library. Each fault is printed with its path
// in the document.
'use strict'
const fs = require('node:fs')
const CDX = require('@cyclonedx/cyclonedx-library')
const parseSpdx = require('spdx-expression-parse')

// Every licence expression in the document, with its path.
function * expressions (value, path) {
  if (Array.isArray(value)) {
    for (const [index, item] of value.entries()) yield * expressions(item, `${path}[${index}]`)
  } else if (value !== null && typeof value === 'object') {
    for (const [key, item] of Object.entries(value)) {
      if (key === 'expression' && typeof item === 'string' && path.endsWith(']')) yield [`${path}.expression`, item]
      else yield * expressions(item, `${path}.${key}`)
    }
  }
}

async function main (file) {
  const text = fs.readFileSync(file, 'utf8')
  const faults = []
  const invalid = await new CDX.Validation.JsonStrictValidator(CDX.Spec.Version.v1dot6).validate(text)
  if (invalid !== null) {
    for (const fault of invalid) faults.push(`the CycloneDX 1.6 schema refuses ${fault.instancePath || '/'}: ${fault.message}`)
  } else {
    for (const [path, expression] of expressions(JSON.parse(text), '')) {
      try {
        parseSpdx(expression)
      } catch (error) {
        faults.push(`${path}: "${expression}" is not an SPDX licence expression: ${error.message}`)
      }
    }
  }
  for (const fault of faults) console.error(`${file}: ${fault}`)
  process.exitCode = faults.length === 0 ? 0 : 1
}

main(process.argv[2]).catch((error) => {
  console.error(`${process.argv[2]}: ${error.message}`)
  process.exitCode = 1
})
